// The session's alert log as a host and the other modules see it: each
// entry as it was added (the text without trailing blanks, a time of 0 as
// the clock's present), look-ups by index, snapshots that later changes do
// not reach, the clear that keeps the internal alerts, the session
// manager's events, and the items lock that only its holder lets go.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "CZorAlerts.h"
#include "manager_here.h"
#include <zortest/alert_watch.h>
#include <zortest/fixed_wall.h>
#include <zortest/following_wall.h>
#include <zortest/registration.h>
#include <zortest/signal.h>
#include <zortest/temp_dir.h>
#include "win/clock.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CZorDateTime.h"

namespace {

// Each test gets a manager of its own, whose log is reached in three ways: alerts as a host sees
// it, priv as the other modules add to it, and log as the object itself, for the calls that
// neither interface offers (ClearAllNonInternal, Add with a string). The sink belongs to watch and
// records the manager's events.
class Alerts : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    ASSERT_TRUE(zortest::Register("libzorcomfakes.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
    mgr = zortest::MakeManagerHere();
    ASSERT_TRUE(mgr);
    ASSERT_EQ(mgr->get_Alerts(&alerts), S_OK);
    ASSERT_TRUE(alerts);
    // Holds no reference of its own: alerts keeps the object alive until TearDown.
    log = static_cast<CZorAlerts*>(alerts.p);
    ASSERT_TRUE(alerts.QueryInterface(&priv) == S_OK && priv);
    watch = std::make_unique<zortest::AlertWatch>(static_cast<IZorComMgr*>(mgr));
    ASSERT_TRUE(watch->Advised());
    sink = watch->sink;
    sink->log = alerts;
  }
  // Runs even when an assertion stopped SetUp, hence the null checks. The smart pointers are
  // released by hand because the members' destructors run only after this function, when
  // CoUninitialize has been called already. The sink lets go of the log while watch still keeps
  // the sink alive.
  void TearDown() override {
    if (sink) sink->log = nullptr;
    watch.reset();
    priv.Release();
    alerts.Release();
    if (mgr) mgr->Release();
    CoUninitialize();
  }
  void Add(const char* text, LONG event = 1, LONG severity = 3, DATE when = 0) {
    ASSERT_EQ(priv->AddAlert(CComBSTR(text), event, severity, when), S_OK);
  }
  // Uses EXPECT, since a fatal assertion cannot stand in a function that returns a value.
  CComPtr<IZorAlert> At(LONG i) {
    CComPtr<IZorAlert> alert;
    EXPECT_EQ(alerts->get_Item(i, &alert), S_OK);
    return alert;
  }
  LONG Count() {
    // Not 0, so that a call that fails without setting it does not pass for an empty log.
    LONG n = -1;
    EXPECT_EQ(alerts->get_Count(&n), S_OK);
    return n;
  }
  static std::string Text(HRESULT (STDMETHODCALLTYPE IZorAlert::*get)(BSTR*), IZorAlert* alert) {
    CComBSTR text;
    EXPECT_EQ((alert->*get)(&text), S_OK);
    return text.ToUtf8();
  }

  zortest::TempDir dir;
  CZorComMgr* mgr = nullptr;
  CComPtr<IZorAlerts> alerts;
  CZorAlerts* log = nullptr;
  CComPtr<IZorAlertsPriv> priv;
  std::unique_ptr<zortest::AlertWatch> watch;
  zortest::CAlertSink* sink = nullptr;
};

// Only trailing blanks are cut: "  spaced  out  " keeps its leading and inner ones, and a text of
// three blanks becomes an empty message that still counts as an entry. Times are shown in Eastern
// time by the alert's own date: 14:30 UTC on 15 January reads 09:30, while the June rows read
// 10:00 under daylight time.
TEST_F(Alerts, EachAlertAsAddedWithATimeOfZeroAsNow) {
  // Monday 15 June 2026 10:00 EDT.
  std::optional<zortest::InstalledWall> wall;
  // Installed before the rows are built, because their expected times call GetTickCount in the
  // initialisers; with the clock fixed, these equal the times that the adds below store for 0.
  wall.emplace(zortest::kWorkdayMorningEastern);
  CZorDateTime halted;
  ASSERT_TRUE(halted.ParseFIXUtcTimestamp("20240115-14:30:00"));
  struct Row {
    const char* text;
    LONG event, severity;
    DATE when;
    const char* message;
    DATE stored;
    const char* time;
    const char* date;
  } rows[] = {
      {"Markets open late", 1, 1, 0, "Markets open late", CZorDateTime::GetTickCount(), "10:00", "06/15/2026"},
      {"Halted \t\r\n ", 30015, 3, halted.GetDATE(), "Halted", halted.GetDATE(), "09:30", "01/15/2024"},
      {"  spaced  out  ", 30014, 30000, 0, "  spaced  out", CZorDateTime::GetTickCount(), "10:00", "06/15/2026"},
      {"   ", 2, 2, 0, "", CZorDateTime::GetTickCount(), "10:00", "06/15/2026"},
  };
  for (const Row& r : rows) Add(r.text, r.event, r.severity, r.when);
  // The fixed clock goes before the alerts are read, so a getter that asked for the present time
  // instead of the stored one would fail.
  wall.reset();
  ASSERT_EQ(Count(), 4);
  for (LONG i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.text);
    CComPtr<IZorAlert> alert = At(i);
    ASSERT_TRUE(alert);
    LONG event = 0, severity = 0;
    // The getters' results are not checked; the starting values (0, 0 and -1) match no row, so a
    // getter that sets nothing shows in the comparisons.
    DATE when = -1;
    alert->get_Event(&event);
    alert->get_Severity(&severity);
    alert->get_UTCDateTime(&when);
    EXPECT_EQ(event, r.event);
    EXPECT_EQ(severity, r.severity);
    EXPECT_DOUBLE_EQ(when, r.stored);
    EXPECT_EQ(Text(&IZorAlert::get_Message, alert), r.message);
    EXPECT_EQ(Text(&IZorAlert::get_Time, alert), r.time) << "Eastern time";
    EXPECT_EQ(Text(&IZorAlert::get_Date, alert), r.date);
  }
  // A late-bound host reads the same through the alert's dispatch table.
  CComPtr<IDispatch> dispatch;
  ASSERT_EQ(At(1).QueryInterface(&dispatch), S_OK);
  // GetIDsOfNames takes its names as pointers to non-const text, hence the cast.
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"Message")};
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  CComVariant message;
  ASSERT_EQ(dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &message, nullptr,
                             nullptr),
            S_OK);
  ASSERT_EQ(message.vt, VT_BSTR);
  EXPECT_EQ(ZorUtf8FromBstr(message.bstrVal), "Halted");
}

TEST_F(Alerts, AnIndexOutsideTheLogIsRefused) {
  Add("one");
  Add("two");
  // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
  for (LONG bad : {-1, 2, 3}) {
    SCOPED_TRACE(bad);
    // A pointer that is not null shows that a refused call clears the caller's variable.
    IZorAlert* alert = reinterpret_cast<IZorAlert*>(1);
    EXPECT_EQ(alerts->get_Item(bad, &alert), E_INVALIDARG);
    EXPECT_EQ(alert, nullptr);
  }
  EXPECT_TRUE(At(1));
}

// The enumerator is made while the log holds two alerts. A third is then added and the clear
// empties the log, all three having event 1, yet the enumerator still lists the first two.
TEST_F(Alerts, ASnapshotKeepsTheAlertsOfItsMoment) {
  Add("first");
  Add("second");
  CComPtr<IUnknown> unknown;
  ASSERT_EQ(alerts->get__NewEnum(&unknown), S_OK);
  CComQIPtr<IEnumVARIANT> items(unknown.p);
  ASSERT_TRUE(items);
  Add("third");
  log->ClearAllNonInternal();
  ASSERT_EQ(Count(), 0);
  std::vector<std::string> listed;
  VARIANT v;
  VariantInit(&v);
  // The fetched count may be null only because one element is asked for at a time.
  while (items->Next(1, &v, nullptr) == S_OK) {
    EXPECT_EQ(v.vt, VT_DISPATCH);
    CComQIPtr<IZorAlert> alert(v.pdispVal);
    listed.push_back(alert ? Text(&IZorAlert::get_Message, alert) : "?");
    // Each element holds a reference to its alert, which must be given up before v is filled
    // again.
    VariantClear(&v);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"first", "second"}));
  // Goes back to the start of the same snapshot, not to the log, which is empty by now.
  items->Reset();
  VARIANT two[2];
  ULONG fetched = 0;
  EXPECT_EQ(items->Next(2, two, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  for (VARIANT& item : two) VariantClear(&item);
}

// The first row removes alerts 1 and 3 but expects a single refresh: one for the whole clear, not
// one for each alert. The last row has the neighbours of 30014 on both sides, so a test for a
// range of events instead of the one value would fail.
TEST_F(Alerts, AClearKeepsTheInternalAlertsInOrderAndRefreshesOnlyWhenItRemoved) {
  struct Row {
    std::vector<LONG> before, after;
    std::vector<std::string> kept;
    size_t refreshes;
  } rows[] = {
      {{30014, 1, 30014, 2}, {30014, 30014}, {"alert 0", "alert 2"}, 1},
      {{30014, 30014}, {30014, 30014}, {"alert 0", "alert 1"}, 0},
      {{}, {}, {}, 0},
      {{30013, 30015, 0}, {}, {}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.before));
    // A log of the session of its own for each row.
    CComObject<CZorAlerts>* own = nullptr;
    // The new object starts without a reference; holder takes the first one, and its end at the
    // close of the loop body destroys the log.
    ASSERT_EQ(CComObject<CZorAlerts>::CreateInstance(&own), S_OK);
    CComPtr<IZorAlerts> holder(own);
    // Without the manager the clear would have nobody to announce through, and the refresh counts
    // would stay at 0.
    own->SetSession(mgr);
    for (size_t i = 0; i < r.before.size(); ++i) own->Add(r.before[i], 1, "alert " + std::to_string(i));
    // The sink goes on counting from row to row, so only the difference belongs to this clear.
    const size_t seen = sink->Count(DISPID_ComMgr_OnAlertsRefresh);
    own->ClearAllNonInternal();
    EXPECT_EQ(sink->Count(DISPID_ComMgr_OnAlertsRefresh) - seen, r.refreshes);
    std::vector<LONG> events;
    std::vector<std::string> texts;
    LONG n = 0;
    own->get_Count(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IZorAlert> alert;
      ASSERT_EQ(own->get_Item(i, &alert), S_OK);
      LONG event = 0;
      alert->get_Event(&event);
      events.push_back(event);
      texts.push_back(Text(&IZorAlert::get_Message, alert));
    }
    EXPECT_EQ(events, r.after);
    EXPECT_EQ(texts, r.kept);
    own->SetSession(nullptr);
  }
}

TEST_F(Alerts, EachAdditionIsAnnouncedOnTheAddingThreadWithTheLogUnlocked) {
  Add("from the host");
  DWORD other = 0;
  // The second alert comes from a thread that enters the multithreaded apartment itself. Its id is
  // written before the join and read after it, so the two threads never touch it at once.
  std::thread adder([&] {
    other = GetCurrentThreadId();
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    log->Add(30012, 30001, "User logged in elsewhere  ");
    CoUninitialize();
  });
  adder.join();
  ASSERT_TRUE(watch->WaitForAdded(2));
  const auto events = sink->Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].dispid, DISPID_ComMgr_OnAlertAdded);
  EXPECT_EQ(events[0].message, "from the host");
  EXPECT_EQ(events[0].thread, GetCurrentThreadId());
  EXPECT_EQ(events[1].message, "User logged in elsewhere");
  EXPECT_EQ(events[1].thread, other);
  // Counts both the host's alert and the one being announced.
  EXPECT_EQ(events[1].countThen, 2) << "the alert is in the log, and the log unlocked, when it is announced";
}

TEST_F(Alerts, OnlyTheHolderOfTheItemsLockLetsItGo) {
  ASSERT_EQ(alerts->UnlockItems(), HRESULT_FROM_WIN32(ERROR_NOT_OWNER)) << "nobody holds it";
  ASSERT_EQ(alerts->LockItems(), S_OK);
  ASSERT_EQ(alerts->LockItems(), S_OK);  // nested, as a host's loops may be
  HRESULT fromOther = S_OK;
  // The refusal must also leave the holder's count alone: two unlocks still succeed below.
  std::thread([&] { fromOther = alerts->UnlockItems(); }).join();
  EXPECT_EQ(fromOther, HRESULT_FROM_WIN32(ERROR_NOT_OWNER));
  // Another thread's addition waits for the holder.
  zortest::Signal added;
  bool done = false;
  std::thread adder([&] {
    log->Add(1, 1, "waited");
    added.Notify([&] { done = true; });
  });
  // The wait is meant to run out: the adder cannot finish while this thread holds the lock twice.
  EXPECT_FALSE(added.WaitFor([&] { return done; }, std::chrono::milliseconds(100)));
  // The holder can still read the log, since the lock is recursive; 0 shows that the waiting alert
  // has not slipped in.
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(alerts->UnlockItems(), S_OK);
  EXPECT_EQ(alerts->UnlockItems(), S_OK);
  EXPECT_TRUE(added.WaitFor([&] { return done; }));
  adder.join();
  EXPECT_EQ(alerts->UnlockItems(), HRESULT_FROM_WIN32(ERROR_NOT_OWNER)) << "every lock was let go";
  // Another thread takes it now.
  HRESULT taken = E_FAIL, released = E_FAIL;
  // Taking the lock from a fresh thread proves that it is really free, which this thread could not
  // show by locking it again.
  std::thread([&] {
    taken = alerts->LockItems();
    released = alerts->UnlockItems();
  }).join();
  EXPECT_EQ(taken, S_OK);
  EXPECT_EQ(released, S_OK);
  EXPECT_EQ(Count(), 1);
}

}  // namespace
