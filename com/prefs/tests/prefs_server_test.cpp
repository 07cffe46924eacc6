// The session's preferences object against the test permission server over
// loopback: the document the login brings, and which saves send it back.
// A save that must send nothing is followed by one that sends: the next
// document the server stores is that one.
#include <zortest/file_text.h>
#include <zortest/other_thread.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "login_fixture.h"
#include "zorcommon/DataPath.h"
#include "win/timer_clock.h"
#include "zorcommon/XMLChecksum.h"

namespace {
using namespace testservers;
using zortest::LoginHost;

// A host logs in to a test server that holds a preferences document, and the tests then compare
// three places: the object's values, the cache file and what the server stored. This text is the
// usual document held. Tests set up the server, the file and the settings first, then log in, then
// change a value and save. That a save sent nothing is proved by the next one that does: it
// arrives under the number the silent one would have taken.
constexpr char kHeld[] =
    "<CZorPrefs><Checksum>12345678</Checksum><DefaultQty>5,7</DefaultQty><StringData0>a;b</StringData0></CZorPrefs>";

// Gives each test its own running server and host. Logging in is left to the test, because the
// held document, the cache file and the registry setting have to be in place before it.
class PrefsOverLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ConnectionScript script;
    script.acknowledgement = permmsg::acknowledgement("127.0.0.1:7100", "127.0.0.1:7000", "127.0.0.1:1776");
    host.server.setScripts({script});
    ASSERT_TRUE(host.Start());
    host.Silent();
  }
  // The order matters: the interface pointer goes first, then the host it came from, and COM is
  // closed last, when no interface is in use.
  void TearDown() override {
    prefs.Release();
    host.Stop();
    CoUninitialize();
  }
  void LogIn() {
    ASSERT_TRUE(host.Login());
    prefs = host.Prefs();
    ASSERT_TRUE(prefs);
  }
  bool Save(VARIANT_BOOL block = VARIANT_FALSE) {
    VARIANT_BOOL done = VARIANT_FALSE;
    // A save reports done even when it sent nothing or could not write its file, so the result
    // tells only that it ran to its end.
    EXPECT_EQ(prefs->Serialize(VARIANT_TRUE, block, &done), S_OK);
    return done == VARIANT_TRUE;
  }
  // Saves after turning the order confirmation on or off.
  bool SaveWithConfirmation(bool confirm) {
    // The value has to differ from the one last sent for the save to reach the server; setting the
    // same value again leaves the document unchanged.
    prefs->put_ConfirmOrderPlace(confirm ? VARIANT_TRUE : VARIANT_FALSE);
    return Save();
  }
  static std::string CacheFile() { return GetDataPath("alice-ZorPrefs.xml"); }
  // The "<" after the digit closes the value, so a longer number beginning with the same digit
  // would not match.
  static bool Confirms(const StoredSave& save, bool confirm) {
    return save.document.find(confirm ? "<ConfirmPlacement>1<" : "<ConfirmPlacement>0<") != std::string::npos;
  }

  LoginHost host;
  CComPtr<IZorPrefs> prefs;
};

TEST_F(PrefsOverLoopback, TheLoginsDocumentReachesThePreferencesAndAnEditedSaveSendsItOnceWithTheFilesChecksum) {
  host.server.holdPrefs("alice", kHeld);
  LogIn();
  LONG qty = 0;
  prefs->get_DefaultQty(stFuture, &qty);
  // The held list is "5,7", and futures take the second place.
  EXPECT_EQ(qty, 7);
  CComBSTR text;
  CComQIPtr<IZorPrefsPriv>(prefs.p)->get_StringData(sdString0, &text);
  EXPECT_EQ(text.ToUtf8(), "a;b") << "\"%26%\" restored";

  prefs->put_ConfirmOrderPlace(VARIANT_FALSE);
  EXPECT_TRUE(Save(VARIANT_TRUE)) << "a blocking save returns once its wait is over";
  std::optional<StoredSave> first = host.server.waitForSave(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->user, "alice");
  EXPECT_TRUE(Confirms(*first, false));
  EXPECT_NE(first->document.find("<StringData0>a;b</StringData0>"), std::string::npos);
  // The checksum is compared with the cache file and with the document received, which ties the
  // two copies to each other.
  EXPECT_EQ(first->checksum, GetXMLFileChecksum(CacheFile().c_str())) << "the file holds what was sent";
  EXPECT_EQ(first->checksum, prefsDocumentChecksum(first->document));
  // The raw line is examined because the stored document already has its semicolons back.
  std::optional<ReceivedMessage> line = host.server.waitForMessage('Q', 1);
  ASSERT_TRUE(line);
  EXPECT_NE(line->line.find("a%26%b"), std::string::npos) << "\";\" travels as \"%26%\"";

  // This save must leave no trace at the server. The document stored second is then the one with
  // the confirmation on, which comes from the save after it.
  EXPECT_TRUE(Save()) << "unchanged: written, not sent";
  EXPECT_TRUE(SaveWithConfirmation(true));
  std::optional<StoredSave> next = host.server.waitForSave(2);
  ASSERT_TRUE(next);
  EXPECT_TRUE(Confirms(*next, true)) << "the unchanged save sent nothing";
}

// A blocking save waits 3 s on the timer clock after its send; the object's
// lock is not held meanwhile, so another thread reads the preferences.
TEST_F(PrefsOverLoopback, NoReaderWaitsWhileABlockingSaveWaitsAfterItsSend) {
  host.server.holdPrefs("alice", kHeld);
  LogIn();
  // The clock moves only when the test advances it, so the save stays in its wait for as long as
  // the checks need. It is set before the save starts.
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  prefs->put_ConfirmOrderPlace(VARIANT_FALSE);
  std::atomic<bool> saved{false};
  // The other threads borrow this pointer without a reference of their own, which holds because
  // prefs is released only in TearDown, after the join.
  IZorPrefs* raw = prefs;
  std::thread saver([raw, &saved] {
    // COM is entered for each thread, so the saver does it for itself and leaves again at its end.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    VARIANT_BOOL done = VARIANT_FALSE;
    raw->Serialize(VARIANT_TRUE, VARIANT_TRUE, &done);
    saved = true;
    CoUninitialize();
  });
  ASSERT_TRUE(host.server.waitForSave(1)) << "sent before the wait";
  double percent = 0;
  // If the save kept the object's lock during its wait, this read could not finish, since the
  // clock is standing still.
  EXPECT_TRUE(zortest::FinishesOnAnotherThread([raw, &percent] { raw->get_PriceWarningPercent(&percent); }));
  EXPECT_DOUBLE_EQ(percent, 20.0);
  EXPECT_FALSE(saved.load()) << "the save is still waiting";
  // Exactly the 3000 ms of the wait pass, which lets the save return and the join complete.
  clock->Advance(3000);
  saver.join();
  EXPECT_TRUE(saved.load());
}

TEST_F(PrefsOverLoopback, ACacheFileThatCannotBeWrittenSendsNothingAndTheNextSaveSends) {
  host.server.holdPrefs("alice", kHeld);
  LogIn();
  // A directory under the file's name makes the write fail.
  std::filesystem::create_directory(CacheFile());
  EXPECT_TRUE(SaveWithConfirmation(false)) << "the save still ends";
  std::filesystem::remove(CacheFile());
  // Nothing was changed since the failed save, yet this one sends: a document counts as sent only
  // if its save got that far, so the change is still pending.
  EXPECT_TRUE(Save());
  std::optional<StoredSave> first = host.server.waitForSave(1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(Confirms(*first, false));
  EXPECT_EQ(first->checksum, GetXMLFileChecksum(CacheFile().c_str()));
}

TEST_F(PrefsOverLoopback, WithLocalPrefsForcedTheCacheFileIsReadAndWrittenAndNothingIsSent) {
  host.server.holdPrefs("alice", kHeld);
  // The file says 8 where the server's document says 5 for equities, so the quantity tells which
  // of them was read.
  zortest::WriteFileText(CacheFile(), "<CZorPrefs><DefaultQty>8</DefaultQty></CZorPrefs>");
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  reg.SetDWORD("ForceLocalPrefs", 1);
  LogIn();
  LONG qty = 0;
  prefs->get_DefaultQty(stEquity, &qty);
  EXPECT_EQ(qty, 8) << "the cache file, not the server's document";
  EXPECT_TRUE(SaveWithConfirmation(false));
  EXPECT_NE(zortest::ReadFileText(CacheFile()).find("<ConfirmPlacement>0<"), std::string::npos);

  // The setting is switched off within the same session, and the next save already sends. It is
  // therefore looked up at each save and not just at the login.
  reg.SetDWORD("ForceLocalPrefs", 0);
  EXPECT_TRUE(SaveWithConfirmation(true));
  std::optional<StoredSave> first = host.server.waitForSave(1);
  ASSERT_TRUE(first);
  // The forced save had the confirmation off, so a first stored document with it on cannot be that
  // one.
  EXPECT_TRUE(Confirms(*first, true)) << "the forced save sent nothing";
}

// The named lists' sections as the server holds them, legacy forms among
// them, then a save and the next login: the same lists, boards, makers and
// chart templates come back under their names.
TEST_F(PrefsOverLoopback, NamedListsAndChartTemplatesComeBackFromASaveAtTheNextLogin) {
  // The two templates differ in their Bars value, which shows later that each came back under its
  // own name.
  const std::string day = "<ZORChart><UserData><Name>Day</Name></UserData><Bars>1</Bars></ZORChart>";
  const std::string week = "<ZORChart><UserData><Name>Week</Name></UserData><Bars>5</Bars></ZORChart>";
  host.server.holdPrefs("alice", "<CZorPrefs><Checksum>12345678</Checksum>"
                                 "<Watchlists>A|IBM,MSFT:B|X&amp;col;Y:</Watchlists>"
                                 "<FXBoards>L1|AAA,:F,BBB:L2</FXBoards><MonitoredMMID>ISLD|ARCA|</MonitoredMMID>"
                                 "<MatGroups></MatGroups><Chart>" + day + week + "</Chart></CZorPrefs>");
  // The same checks run after both logins, so the legacy forms and the forms written by the save
  // must give equal results.
  auto check = [](IZorPrefs* p) {
    CComQIPtr<IZorPrefsPriv> priv(p);
    // The method is passed in as a pointer to member, so one helper reads watchlists, boards and
    // chart templates alike.
    auto text = [](HRESULT (IZorPrefsPriv::*get)(BSTR, BSTR*), IZorPrefsPriv* on, const char* name) {
      CComBSTR out;
      (on->*get)(CComBSTR(name), &out);
      return out.ToUtf8();
    };
    CComBSTR names;
    p->GetWatchlistNames(&names);
    EXPECT_EQ(names.ToUtf8(), "A,B");
    EXPECT_EQ(text(&IZorPrefsPriv::GetWatchlist, priv, "A"), "IBM,MSFT");
    EXPECT_EQ(text(&IZorPrefsPriv::GetWatchlist, priv, "B"), "X:Y");
    // The string is emptied before it is used as an out parameter again, as its old text would
    // otherwise leak or trip an assertion.
    names.Empty();
    p->GetFXBoardNames(&names);
    EXPECT_EQ(names.ToUtf8(), "L1,L2");
    EXPECT_EQ(text(&IZorPrefsPriv::GetFXBoard, priv, "L1"), "AAA,,BBB");
    EXPECT_NE(text(&IZorPrefsPriv::GetChartTemplate, priv, "Day").find("<Bars>1</Bars>"), std::string::npos);
    EXPECT_NE(text(&IZorPrefsPriv::GetChartTemplate, priv, "Week").find("<Bars>5</Bars>"), std::string::npos);
    names.Empty();
    priv->GetChartTemplateNames(&names);
    // The order of the template names is left open, so both are accepted.
    EXPECT_TRUE(names.ToUtf8() == "Day|Week|" || names.ToUtf8() == "Week|Day|") << names.ToUtf8();
    VARIANT_BOOL monitored = VARIANT_FALSE;
    p->IsMonitoredMMID(CComBSTR("INET"), &monitored);
    EXPECT_EQ(monitored, VARIANT_TRUE) << "the former code of the maker";
  };
  LogIn();
  check(prefs);
  prefs->put_ConfirmOrderPlace(VARIANT_FALSE);  // a change, so that the save is sent
  ASSERT_TRUE(Save());
  std::optional<StoredSave> saved = host.server.waitForSave(1);
  ASSERT_TRUE(saved);
  // The colon in X:Y is escaped twice: first to "&col;" for the list, then its ampersand to
  // "&amp;" for the XML.
  EXPECT_NE(saved->document.find("<Watchlists>A|IBM,MSFT:B|X&amp;col;Y:</Watchlists>"), std::string::npos);
  // The boards are written in the current form, not as they came: "AAA,:F,BBB" has lost its mark,
  // and L2 has gained its bar and closing colon.
  EXPECT_NE(saved->document.find("<FXBoards>L1|AAA,,BBB:L2|:</FXBoards>"), std::string::npos);
  EXPECT_NE(saved->document.find("<Chart>" + day + week + "</Chart>"), std::string::npos);

  // This list is added after the save and never saved itself. It would show up in the names "A,B"
  // if the next login got the old object back.
  CComQIPtr<IZorPrefsPriv>(prefs.p)->SaveWatchlist(CComBSTR("Unsaved"), CComBSTR("T"));

  prefs.Release();
  host.Stop();
  // The held document is not set again, so the second login depends on what the server kept from
  // before.
  ASSERT_TRUE(host.Start());
  host.Silent();
  LogIn();
  check(prefs);  // a new session's preferences: the list saved after the save is not there
}

// In silent mode a removal asks nothing, whatever its confirmation says.
TEST_F(PrefsOverLoopback, InSilentModeAListIsRemovedWithoutAQuestion) {
  host.server.holdPrefs("alice", kHeld);
  LogIn();
  CComQIPtr<IZorPrefsPriv> priv(prefs.p);
  priv->SaveWatchlist(CComBSTR("A"), CComBSTR("IBM"));
  priv->SaveFXBoard(CComBSTR("F"), CComBSTR("EUR/USD"));
  CComBSTR basket;
  prefs->get_NewBasketTitle(&basket);
  VARIANT_BOOL confirm = VARIANT_FALSE;
  prefs->get_ConfirmWatchRemoval(&confirm);
  // The confirmation is on, so silent mode alone accounts for the absence of a question.
  EXPECT_EQ(confirm, VARIANT_TRUE);
  // Boxes recorded during the login are dropped, so what is counted below can only come from the
  // removals.
  host.boxes.Clear();
  prefs->RemoveWatchlist(CComBSTR("A"));
  prefs->RemoveFXBoard(CComBSTR("F"));
  prefs->RemoveBasket(basket);
  EXPECT_TRUE(host.boxes.Texts().empty());
  CComBSTR names;
  prefs->GetWatchlistNames(&names);
  EXPECT_EQ(names.ToUtf8(), "");
  // The flag starts as true, so the false below has to come from the call.
  VARIANT_BOOL exists = VARIANT_TRUE;
  prefs->IsCurrentFXBoard(CComBSTR("F"), &exists);
  EXPECT_EQ(exists, VARIANT_FALSE);
  prefs->IsCurrentBasket(basket, &exists);
  EXPECT_EQ(exists, VARIANT_FALSE);
}

}  // namespace
