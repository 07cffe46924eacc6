// The session manager made in this process (over the fakes registered in the
// test's registry): control counting and the server's limits, news, route
// permissions and a lost connection through a real permission client, the
// permission address list, web links, auto-completion, the instance check,
// and the installed components.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "CAppVersions.h"
#include "CInstanceLock.h"
#include "CZorAutoComplete.h"
#include "CZorComMgr.h"
#include "MyPermClient.h"
#include "TypeLibRegistration.h"
#include "comfakes.h"
#include "manager_here.h"
#include <zortest/alert_watch.h>
#include <zortest/fake_settings.h>
#include "session_fixture.h"
#include "testservers/perm_server.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/CXVersionInfo.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/XMLChecksum.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "zorcommon/DataPath.h"
#include <zortest/fake_hist_mgr.h>
#include <zortest/fake_order_client.h>
#include "win/window.h"
#include "win/message.h"

// What the tests read of the manager beyond its interfaces.
class CZorComMgrTestPeer {
 public:
  static const std::vector<std::string>& PermsAddrList(const CZorComMgr& mgr) { return mgr.m_arrPermsAddr; }
  static std::string PermsAddr(CZorComMgr& mgr) { return mgr.GetPermsAddr(); }
};

namespace {
using namespace testservers;

class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    ASSERT_TRUE(zortest::Register("libzorcomfakes.so"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  }
  void TearDown() override {
    if (mgr) mgr->Release();
    CoUninitialize();
  }
  void Make() {
    HRESULT hr = E_UNEXPECTED;
    mgr = zortest::MakeManagerHere(&hr);
    ASSERT_EQ(hr, S_OK);
  }
  static void SetSetting(const char* name, const char* value) {
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    reg.SetString(name, value);
  }
  LONG Max(enumCtrlIndex kind) {
    LONG n = -2;
    EXPECT_EQ(mgr->GetMaxCtrlCount(kind, &n), S_OK);
    return n;
  }
  LONG Remaining(enumCtrlIndex kind) {
    LONG n = -2;
    EXPECT_EQ(mgr->GetRemainingCtrlCount(kind, &n), S_OK);
    return n;
  }

  zortest::TempDir dir;
  zortest::BoxRecorder boxes;
  CZorComMgr* mgr = nullptr;
};

TEST_F(Manager, ControlCountsKeepTheirBooksAndRefuseNothingButTheCount) {
  Make();
  const LONG limits[] = {3, 2, 4, -1, 1, 2, 2, 2, 2, -1, 1, 1, 1, 1};
  for (int i = 0; i < 14; ++i) {
    if (i == ciZorL2 - ciFirst) continue;
    EXPECT_EQ(Max(static_cast<enumCtrlIndex>(ciFirst + i)), limits[i]) << i;
  }
  EXPECT_EQ(Max(ciZorL2), 4) << "the smallest of 4, -1 and -1 taken unsigned";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(mgr->AddControl(ciZorQQ), S_OK);
  EXPECT_EQ(Remaining(ciZorQQ), -1);
  EXPECT_EQ(mgr->AddControl(ciZorAlertsCtrl), S_OK);
  EXPECT_EQ(mgr->AddControl(ciZorAlertsCtrl), S_OK) << "refused only in the books";
  LONG current = 0;
  mgr->GetCurrentCtrlCount(ciZorAlertsCtrl, &current);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(Remaining(ciZorAlertsCtrl), 0);
  EXPECT_EQ(mgr->RemoveControl(ciZorChart), S_OK);
  mgr->GetCurrentCtrlCount(ciZorChart, &current);
  EXPECT_EQ(current, 0);
  LONG untouched = 77;
  for (LONG bad : {5999, 6014, -1}) {
    EXPECT_EQ(mgr->AddControl(static_cast<enumCtrlIndex>(bad)), E_INVALIDARG);
    EXPECT_EQ(mgr->RemoveControl(static_cast<enumCtrlIndex>(bad)), E_INVALIDARG);
    EXPECT_EQ(mgr->GetMaxCtrlCount(static_cast<enumCtrlIndex>(bad), &untouched), E_INVALIDARG);
    EXPECT_EQ(mgr->GetCurrentCtrlCount(static_cast<enumCtrlIndex>(bad), &untouched), E_INVALIDARG);
    EXPECT_EQ(mgr->GetRemainingCtrlCount(static_cast<enumCtrlIndex>(bad), &untouched), E_INVALIDARG);
  }
  EXPECT_EQ(untouched, 77);
}

// The manager's client, counting the messages it has handled.
class CountingClient : public MyPermClient {
 public:
  using MyPermClient::MyPermClient;
  ~CountingClient() override { EndCallbacks(); }
  void ReceiveDataCallback(void* data, int length) override {
    MyPermClient::ReceiveDataCallback(data, length);
    handled.Notify([&] { ++count; });
  }
  bool WaitFor(int n) {
    return handled.WaitFor([&] { return count >= n; });
  }
  zortest::Signal handled;
  int count = 0;
};

class ManagerWithServer : public Manager {
 protected:
  ManagerWithServer() : server(PermServerOptions{}) {}
  void SetUp() override {
    Manager::SetUp();
    server.start();
    Make();
    client = new CountingClient(mgr, ("127.0.0.1:" + std::to_string(server.port())).c_str(), "alice", "secret",
                              "2.0.0", "host", 25);
    ASSERT_TRUE(client->IsConnected());
    ASSERT_TRUE(server.waitForConnections(1));
  }
  void TearDown() override {
    if (client) client->Release();
    server.stop();
    Manager::TearDown();
  }
  // Sends the line and waits until the client has handled it.
  void Deliver(const std::string& line) {
    ASSERT_TRUE(server.sendLine(line));
    ASSERT_TRUE(client->WaitFor(++delivered));
  }
  CComPtr<IZorAlerts> Alerts() {
    CComPtr<IZorAlerts> alerts;
    mgr->get_Alerts(&alerts);
    return alerts;
  }
  // The alert at index i: its event, severity and time.
  struct AlertValues {
    LONG event = 0, severity = 0;
    DATE time = 0;
  };
  AlertValues Values(LONG i) {
    AlertValues v;
    CComPtr<IZorAlert> alert;
    EXPECT_EQ(Alerts()->get_Item(i, &alert), S_OK);
    if (!alert) return v;
    alert->get_Event(&v.event);
    alert->get_Severity(&v.severity);
    alert->get_UTCDateTime(&v.time);
    return v;
  }

  PermServer server;
  CountingClient* client = nullptr;
  int delivered = 0;
};

TEST_F(ManagerWithServer, ControlLimitsFromTheServerAndTheSettingsOverride) {
  Deliver("M|6003=2");
  EXPECT_EQ(Max(ciZorL2), 2) << "the order-entry limit now bounds level 2";
  EXPECT_EQ(Max(ciZorForex), -1) << "a message without 6011 lifts the forex limit";
  EXPECT_EQ(Max(ciZorChart), -1);
  Deliver("M|6010=5;6012=3;6011=4;6013=2;6000=9");
  EXPECT_EQ(Max(ciZorBasket), -1);
  EXPECT_EQ(Max(ciZorMatCtrl), -1);
  EXPECT_EQ(Max(ciZorForex), 4);
  EXPECT_EQ(Max(ciZorChart), 2);
  EXPECT_EQ(Max(ciZorWatch), 9);
  SetSetting("CtlPermsMsg", "M|6010=7;6013=1");
  Deliver("M|6011=4");
  EXPECT_EQ(Max(ciZorBasket), 7) << "the override is taken as it stands";
  EXPECT_EQ(Max(ciZorChart), 1);
  EXPECT_EQ(Max(ciZorWatch), 9) << "kinds the message leaves out keep their limits";
}

TEST_F(ManagerWithServer, NewsBecomesAlertsAndServerControlDoesNot) {
  Deliver("I|114=Markets open late");
  Deliver("I|114=Halted;116=30015;115=3;139=20240115-14:30:00");
  Deliver("I|114=Roll;116=30012;115=30003");
  Deliver("I|116=5");
  ASSERT_EQ(zortest::AlertTexts(Alerts()), (std::vector<std::string>{"Markets open late", "Halted"}));
  EXPECT_EQ(Values(0).event, 1);
  EXPECT_EQ(Values(0).severity, 1);
  EXPECT_EQ(Values(1).event, 30015);
  EXPECT_EQ(Values(1).severity, 3);
  CZorDateTime expected;
  ASSERT_TRUE(expected.ParseFIXUtcTimestamp("20240115-14:30:00"));
  EXPECT_DOUBLE_EQ(Values(1).time, expected.GetDATE());
}

TEST_F(ManagerWithServer, RoutePermissionsAreStoredAsReceivedForTheirChecksum) {
  const std::string xml = "<RoutePerms><Route Name=\"ZORR\" Perm=\"3\"/></RoutePerms>";
  ASSERT_TRUE(server.sendMessage(permmsg::routePermissions(xml)));
  ASSERT_TRUE(client->WaitFor(++delivered));
  Deliver("R|1=2");
  std::ifstream in(mgr->GetRoutePermsXMLPath());
  std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored, xml);
  EXPECT_EQ(GetXMLFileChecksum(mgr->GetRoutePermsXMLPath().c_str()), CalcChecksum(xml.data(), xml.size()));
}

TEST_F(ManagerWithServer, ADroppedConnectionIsReportedAndNotRetriedBeforeALogin) {
  zortest::AlertWatch watch(static_cast<IZorComMgr*>(mgr));
  ASSERT_TRUE(watch.Advised());
  server.drop();
  // The client reports the loss on the transport's thread.
  ASSERT_TRUE(watch.WaitForAdded(1));
  ASSERT_EQ(zortest::AlertTexts(Alerts()), (std::vector<std::string>{"Disconnected from perm server"}));
  EXPECT_EQ(Values(0).event, 30014);
  EXPECT_EQ(Values(0).severity, 30000);
}

TEST_F(Manager, PermissionAddressListFromTheSettings) {
  struct Row {
    const char* setting;
    std::vector<std::string> list;
  };
  const Row rows[] = {
      {"127.0.0.2;127.0.0.3;127.0.0.4", {"127.0.0.2", "127.0.0.3", "127.0.0.4"}},
      {"   ", {"127.0.0.1"}},
      {" ; ;; ", {"127.0.0.1"}},
      {"localhost:6000", {"localhost:6000"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setting);
    SetSetting("PermsAddr", row.setting);
    Make();
    EXPECT_EQ(CZorComMgrTestPeer::PermsAddrList(*mgr), row.list);
    CComBSTR address;
    mgr->get_RemoteAddress(&address);
    std::string first = address.ToUtf8();
    if (row.list[0] == "localhost:6000") {
      EXPECT_EQ(first, "127.0.0.1:6000") << "resolved, its port kept";
    } else {
      EXPECT_NE(std::find(row.list.begin(), row.list.end(), first), row.list.end()) << first;
    }
    mgr->Release();
    mgr = nullptr;
  }
}

TEST_F(Manager, EmptyAddressEntriesKeepTheirPlacesAndTheRotationPassesOverThem) {
  struct Row {
    const char* setting;
    std::vector<std::string> list;
  };
  const Row rows[] = {
      {"127.0.0.2;;127.0.0.3", {"127.0.0.2", "", "127.0.0.3"}},
      {";127.0.0.2;", {"", "127.0.0.2", ""}},
      {"127.0.0.2; ;127.0.0.3;127.0.0.4", {"127.0.0.2", "", "127.0.0.3", "127.0.0.4"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setting);
    SetSetting("PermsAddr", row.setting);
    Make();
    EXPECT_EQ(CZorComMgrTestPeer::PermsAddrList(*mgr), row.list);
    // Each address is the next entry that names a server, cyclically.
    auto after = [&](const std::string& address) {
      size_t at = static_cast<size_t>(std::find(row.list.begin(), row.list.end(), address) - row.list.begin());
      do at = (at + 1) % row.list.size();
      while (row.list[at].empty());
      return row.list[at];
    };
    std::string address = CZorComMgrTestPeer::PermsAddr(*mgr);
    ASSERT_NE(std::find(row.list.begin(), row.list.end(), address), row.list.end()) << address;
    ASSERT_FALSE(address.empty());
    for (size_t i = 0; i < 2 * row.list.size(); ++i) {
      std::string next;
      ASSERT_TRUE(mgr->GetNextPermsAddr(next));
      EXPECT_EQ(next, after(address));
      address = next;
    }
    mgr->Release();
    mgr = nullptr;
  }
}

TEST_F(Manager, WebLinksSkipMalformedStringsAndComeAsRecords) {
  const std::map<UINT, std::string> table = {
      {601, "Corvintal &Home|https://home.example/"},
      {602, "&Learn|Tutorials|https://learn.example/"},
      {603, "no separator"},
      {604, "a|b|c|d"},
      {605, "x"},
      {606, "News|https://news.example/"},
      {640, "Beyond|https://far.example/"},
  };
  CBrandedResources::SetStringTable(&table);
  Make();
  CBrandedResources::SetStringTable(nullptr);
  std::vector<WEBDATA> links = mgr->GetWebData();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].ParentCaption, "&Support");
  EXPECT_EQ(links[0].Caption, "Corvintal &Home");
  EXPECT_EQ(links[1].ParentCaption, "&Learn");
  EXPECT_EQ(links[2].URL, "https://news.example/");
  EXPECT_EQ(mgr->GetHomeURL(), "https://home.example/");

  CComQIPtr<IZorComMgrPriv> priv(static_cast<IZorComMgr*>(mgr));
  SAFEARRAY* array = reinterpret_cast<SAFEARRAY*>(1);
  EXPECT_EQ(priv->GetWebDataArray(&array), S_OK);
  EXPECT_EQ(array, reinterpret_cast<SAFEARRAY*>(1)) << "no type library: no array";
  ASSERT_EQ(RegisterComTypeLib(CLSID_ZorComMgr), S_OK);
  array = nullptr;
  ASSERT_EQ(priv->GetWebDataArray(&array), S_OK);
  ASSERT_TRUE(array);
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  auto* records = static_cast<WebData2*>(data);
  EXPECT_EQ(ZorUtf8FromBstr(records[1].Caption), "Tutorials");
  EXPECT_EQ(ZorUtf8FromBstr(records[2].ParentCaption), "&Support");
  SafeArrayUnaccessData(array);
  LONG upper = -1;
  SafeArrayGetUBound(array, 2, &upper);
  EXPECT_EQ(upper, 2);
  SafeArrayDestroy(array);
}

TEST_F(Manager, AutoCompletionObjectsAreMadeOnceAndTheForexListIsSeededOnce) {
  CSymbolData::GetStaticInstance().Reset();
  CSymbolData::GetStaticInstance().WriteXML(
      "<SymbolData><Symbol Name=\"EUR/USD\" Type=\"FX\"/><Symbol Name=\"GBP/USD\" Type=\"FX\"/></SymbolData>");
  Make();
  IZorAutoComplete* none = reinterpret_cast<IZorAutoComplete*>(1);
  for (LONG bad : {2, -1}) {
    EXPECT_EQ(mgr->get_AutoComplete(static_cast<enumAutoCompleteType>(bad), &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
  }
  CComPtr<IZorAutoComplete> a, b, fx;
  ASSERT_EQ(mgr->get_AutoComplete(acSymbols, &a), S_OK);
  ASSERT_EQ(mgr->get_AutoComplete(acSymbols, &b), S_OK);
  EXPECT_EQ(a.p, b.p);
  auto* symbols = static_cast<CZorAutoComplete*>(a.p);
  EXPECT_EQ(symbols->KeyName(), "SymbolAutoComplete");
  for (int i = 0; i < 51; ++i) a->AddItem(CComBSTR(("S" + std::to_string(i)).c_str()));
  EXPECT_EQ(symbols->Items().size(), 50u) << "the limit";
  ASSERT_EQ(mgr->get_AutoComplete(acFXSymbols, &fx), S_OK);
  auto* forex = static_cast<CZorAutoComplete*>(fx.p);
  EXPECT_EQ(forex->KeyName(), "FXSymbolAutoComplete");
  EXPECT_EQ(forex->Items(), (std::vector<std::string>{"EUR/USD", "GBP/USD"})) << "the seeded list";
  CRegistry list;
  ASSERT_TRUE(list.Open(HKEY_CURRENT_USER, "Software\\Ravelin\\ZOR Corvintal\\SettingsGlobal\\FXSymbolAutoComplete"));
  std::string item;
  EXPECT_TRUE(list.GetString("Item1", item));
  EXPECT_EQ(item, "GBP/USD");
  list.SetString("Item0", "USD/JPY");
  mgr->LoadDefaultFXAutoCompleteSymbols();
  list.GetString("Item0", item);
  EXPECT_EQ(item, "USD/JPY") << "seeded once, never overwritten";
  CSymbolData::GetStaticInstance().Reset();
}

TEST_F(Manager, APreviousInstanceIsFoundWithoutRegardToCase) {
  Make();
  VARIANT_BOOL found = VARIANT_TRUE;
  EXPECT_EQ(mgr->IsPreviousInstanceDetected(CComBSTR("alice"), &found), S_OK);
  EXPECT_EQ(found, VARIANT_FALSE);
  EXPECT_EQ(mgr->IsPreviousInstanceDetected(CComBSTR("alice"), &found), S_OK);
  EXPECT_EQ(found, VARIANT_FALSE) << "asking leaves nothing behind";
  auto other = CInstanceLock::Take("ZorComMgrMutex:ALICE");
  ASSERT_TRUE(other);
  EXPECT_EQ(mgr->IsPreviousInstanceDetected(CComBSTR("Alice"), &found), S_OK);
  EXPECT_EQ(found, VARIANT_TRUE);
  other.reset();
  EXPECT_EQ(mgr->IsPreviousInstanceDetected(CComBSTR("ALICE"), &found), S_OK);
  EXPECT_EQ(found, VARIANT_FALSE) << "let go with its holder";
}

TEST(InstanceLock, OneHolderAtATimeAndNamesStayInTheFolder) {
  zortest::TempDir dir;
  setenv("ZOR_RUNTIME_DIR", (dir.path() + "/run").c_str(), 1);
  CInstanceLock::Outcome outcome;
  auto first = CInstanceLock::Take("ZorComMgrMutex:../BOB", &outcome);
  ASSERT_TRUE(first);
  EXPECT_EQ(outcome, CInstanceLock::Outcome::Taken);
  EXPECT_TRUE(CInstanceLock::IsHeld("ZorComMgrMutex:../BOB"));
  EXPECT_FALSE(CInstanceLock::Take("ZorComMgrMutex:../BOB", &outcome)) << "a second holder in this process too";
  EXPECT_EQ(outcome, CInstanceLock::Outcome::HeldElsewhere);
  EXPECT_TRUE(CInstanceLock::IsHeld("ZorComMgrMutex:../BOB")) << "asking and failing take nothing from the holder";
  EXPECT_FALSE(CInstanceLock::IsHeld("ZorComMgrMutex:BOB"));
  first.reset();
  EXPECT_TRUE(CInstanceLock::Take("ZorComMgrMutex:../BOB"));
  std::ofstream(dir.path() + "/file") << "not a folder";
  setenv("ZOR_RUNTIME_DIR", (dir.path() + "/file/run").c_str(), 1);
  EXPECT_FALSE(CInstanceLock::Take("ZorComMgrMutex:CAROL", &outcome));
  EXPECT_EQ(outcome, CInstanceLock::Outcome::Unavailable);
}

TEST_F(Manager, InstalledComponentsListRegisteredAndKnownModules) {
  Make();
  CComBSTR text;
  ASSERT_EQ(mgr->get_InstalledComponents(vifName | vifVersion, &text), S_OK);
  CAppVersions versions;
  const auto& modules = versions.GetModules();
  // The fakes are registered for the order client and history manager ids.
  ASSERT_GE(modules.size(), CAppVersions::KnownModules().size() + 2);
  std::string expected;
  for (size_t i = 0; i < modules.size(); ++i)
    expected += (i ? "|" : "") + modules[i].name + ";" + modules[i].version;
  EXPECT_EQ(text.ToUtf8(), expected);
  EXPECT_EQ(modules[0].name, "LIBZORCOMFAKES.SO");
  EXPECT_FALSE(modules[0].date.empty());
  text.Empty();
  ASSERT_EQ(mgr->get_InstalledComponents(0, &text), S_OK);
  EXPECT_EQ(text.ToUtf8(), std::string(modules.size() - 1, '|'));
  text.Empty();
  ASSERT_EQ(mgr->get_InstalledComponents(vifPath, &text), S_OK);
  EXPECT_EQ(text.ToUtf8().find(';'), std::string::npos);
  bool zddllLoaded = false;
  for (const MODULEINFO& m : modules)
    if (m.name == "LIBZDDLL.SO") zddllLoaded = m.path.find("/lib/libzddll.so") != std::string::npos;
  EXPECT_TRUE(zddllLoaded) << "found among the modules of this process";
  for (const MODULEINFO& m : modules)
    if (m.name == "LIBQVLRARUZO.SO") {
      EXPECT_EQ(m.path, dir.path() + "/libQvlRARUZO.so") << "not loaded: listed from the working directory";
      EXPECT_TRUE(m.version.empty() && m.date.empty());
    }
}

// A manager logged in (silently) against the test server.
class ManagerLoggedIn : public Manager {
 protected:
  ManagerLoggedIn() : server(Options()) {}
  static PermServerOptions Options() {
    PermServerOptions o;
    o.accounts["alice"] = "secret";
    return o;
  }
  void SetUp() override {
    Manager::SetUp();
    server.key().save(dir / "perms.key");
    zd_setStringValue("GlobalSettings", "EncryptionKeyFile", (dir / "perms.key").c_str());
    server.start();
    SetSetting("PermsAddr", server.endpoint().c_str());
    Make();
    watch = std::make_unique<zortest::AlertWatch>(static_cast<IZorComMgr*>(mgr));
    mgr->put_SilentMode(VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(mgr->DoLogin(25, CComBSTR("alice"), CComBSTR("secret"), CComBSTR("1.0"), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE);
  }
  void TearDown() override {
    watch.reset();
    if (mgr) mgr->Release();
    mgr = nullptr;
    server.stop();
    Manager::TearDown();
  }
  // Sends the messages, then a news line, and waits until that news is an
  // alert: the messages before it on the connection have been handled.
  void Deliver(const std::vector<NativeMessage>& messages) {
    const size_t before = watch->Added();
    for (const NativeMessage& m : messages) ASSERT_TRUE(server.sendMessage(m));
    ASSERT_TRUE(server.sendMessage(permmsg::news("handled")));
    EXPECT_TRUE(watch->WaitForAdded(before + 1));
  }
  template <class T>
  T* Service(HRESULT (CZorComMgr::*get)(T**)) {
    CComPtr<T> p;
    (mgr->*get)(&p);
    return p.p;
  }
  PermServer server;
  std::unique_ptr<zortest::AlertWatch> watch;
};

struct ImportReplies {
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == CZorComMgr::GetImportResponseMessage()) {
      std::unique_ptr<IMPORTUSERINFO> info(reinterpret_cast<IMPORTUSERINFO*>(l));
      heard.push_back({hwnd, info->user + "|" + info->prefsXml + "|" + info->error});
      return 0;
    }
    return DefWindowProc(hwnd, message, w, l);
  }
  static inline std::vector<std::pair<HWND, std::string>> heard;
};

TEST_F(ManagerLoggedIn, AnImportReplyReachesOnlyAWindowThatAsked) {
  ConnectionScript quiet;
  quiet.answerImports = false;  // the test delivers the replies itself
  server.setScripts({quiet});
  WNDCLASS wc{};
  wc.lpfnWndProc = ImportReplies::Proc;
  wc.lpszClassName = "ImportReplyTest";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND asking = CreateWindowEx(0, "ImportReplyTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  HWND other = CreateWindowEx(0, "ImportReplyTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  HWND gone = CreateWindowEx(0, "ImportReplyTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  auto handle = [](HWND w) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(w)); };

  mgr->ImportUserGroups("bob", asking);
  mgr->ImportUserGroups("carol", gone);
  mgr->ImportUserGroups("eve;147=1", asking);  // would forge fields: not sent
  std::optional<ReceivedMessage> request = server.waitForMessage('Q', 2);
  ASSERT_TRUE(request);
  const NativeMessage first = server.waitForMessage('Q', 1)->message;
  EXPECT_EQ(first.fids(), (std::vector<int32_t>{100, 107, 147, 1071}));
  EXPECT_EQ(first.text(107), "bob");
  EXPECT_EQ(first.integer(147), 30075);
  EXPECT_EQ(first.integer(1071), handle(asking));
  DestroyWindow(gone);

  Deliver({permmsg::importReply("bob", std::string("<Prefs a=\"1;2\"/>"), "", handle(other)),
           permmsg::importReply("bob", std::string("<Prefs a=\"1;2\"/>"), "", handle(asking)),
           permmsg::importReply("bob", std::nullopt, "again", handle(asking)),
           permmsg::importReply("carol", std::nullopt, "No such user", handle(gone))});
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  ASSERT_EQ(ImportReplies::heard.size(), 1u) << "not the window that did not ask, nor twice, nor one that is gone";
  EXPECT_EQ(ImportReplies::heard[0].first, asking);
  EXPECT_EQ(ImportReplies::heard[0].second, "bob|<Prefs a=\"1;2\"/>|");
  EXPECT_EQ(server.count('Q'), 2u);
  DestroyWindow(asking);
  DestroyWindow(other);
}

TEST_F(ManagerLoggedIn, SavedPreferencesAndHotKeysTravelWithTheirSemicolonsProtected) {
  std::string prefs = "<Prefs a=\"1;2\"/>";
  mgr->SendPrefsXML(prefs, 0x80000001u);
  EXPECT_EQ(prefs, "<Prefs a=\"1%26%2\"/>") << "the caller's text changes too";
  std::string empty;
  mgr->SendPrefsXML(empty, 7);
  mgr->SendHotKeysXML();  // no document yet: nothing
  mgr->SetHotKeyXML("<Keys k=\"a;b\"/>");
  mgr->SendHotKeysXML();
  std::optional<ReceivedMessage> keys = server.waitForMessage('Q', 2);
  ASSERT_TRUE(keys);
  const NativeMessage saved = server.waitForMessage('Q', 1)->message;
  EXPECT_EQ(saved.fids(), (std::vector<int32_t>{100, 104, 141}));
  EXPECT_EQ(saved.text(100), "alice");
  EXPECT_EQ(saved.text(104), "<Prefs a=\"1%26%2\"/>");
  EXPECT_EQ(saved.integer(141), static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(keys->message.fids(), (std::vector<int32_t>{100, 126}));
  EXPECT_EQ(keys->message.text(126), "<Keys k=\"a%26%b\"/>");
  EXPECT_EQ(mgr->GetHotKeyXML(), "<Keys k=\"a;b\"/>");
}

// A document saved by a settings store reaches the server whole, whatever
// line ends its text and layout hold.
TEST_F(ManagerLoggedIn, SavedDocumentsReachTheServerIntact) {
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  auto unprotected = [](std::optional<std::string> value) {
    std::string text = value.value_or("(absent)");
    for (size_t at; (at = text.find("%26%")) != std::string::npos;) text.replace(at, 4, ";");
    return text;
  };
  auto save = [](const char* text, const char* file, std::string& copy) {
    CExtensibleMarkupLanguageDocument doc;
    EXPECT_TRUE(CZorComMgr::ReadXMLDocFromString(text, doc));
    unsigned checksum = CZorComMgr::WriteXMLDocToFileAndCString(doc, file, &copy, TRUE);
    EXPECT_EQ(copy.find_first_of("\r\n"), std::string::npos) << copy;
    return checksum;
  };
  std::string prefs, keys;
  const unsigned checksum = save(
      "<?xml version=\"1.0\"?>\n<Prefs>\n\t<Checksum>00000000</Checksum>\n"
      "\t<Item Name=\"a;b\" Note=\"two&#10;lines\">first\nsecond</Item>\n\t<Raw><![CDATA[x;\r\ny]]></Raw>\n</Prefs>\n",
      "alice-ZorPrefs.xml", prefs);
  save("<HotKeys>\n\t<Key Code=\"F2\" Action=\"Buy;100\"/>\n</HotKeys>\n", "alice-ZorHotKeys.xml", keys);
  const std::string sentPrefs = prefs;
  mgr->SendPrefsXML(prefs, checksum);
  mgr->SetHotKeyXML(keys);
  mgr->SendHotKeysXML();

  std::optional<ReceivedMessage> savedKeys = server.waitForMessage('Q', 2);
  ASSERT_TRUE(savedKeys) << "both documents were sent";
  const NativeMessage savedPrefs = server.waitForMessage('Q', 1)->message;
  const std::string serverPrefs = unprotected(savedPrefs.text(104));
  EXPECT_EQ(serverPrefs, sentPrefs);
  EXPECT_EQ(savedPrefs.integer(141), static_cast<int32_t>(checksum));
  EXPECT_EQ(GetXMLFileChecksum(GetDataPath("alice-ZorPrefs.xml").c_str()), checksum) << "the file holds the same";
  EXPECT_EQ(unprotected(savedKeys->message.text(126)), keys);
  CExtensibleMarkupLanguageDocument back;
  ASSERT_TRUE(CZorComMgr::ReadXMLDocFromString(serverPrefs.c_str(), back));
  EXPECT_EQ(back.Render(), sentPrefs) << "the server's copy reads as the document saved";
}

TEST_F(ManagerLoggedIn, ServerControlRestartsOrdersAndRollsOnlyWhatChanged) {
  auto* orders = static_cast<zortest::CFakeOrderClient*>(Service<IZorOrderClient>(&CZorComMgr::get_OrderClient));
  auto* quotes = static_cast<zortest::CFakeQuotes*>(Service<IZorQuotes>(&CZorComMgr::get_Quotes));
  ASSERT_EQ(orders->connects.load(), 1);
  ASSERT_EQ(quotes->connects.load(), 1);
  NativeMessage restart = permmsg::news("Restart", kServerControl, 30002);
  NativeMessage same = permmsg::news("Same", kServerControl, 30003);
  same.set(permfid::QuoteAddress, "127.0.0.1").set(permfid::OrderAddress, "127.0.0.1");
  same.set(permfid::HistoryAddress, "127.0.0.1").set(permfid::OrderTarget, "ORDS1");
  Deliver({restart, same});
  EXPECT_EQ(orders->connects.load(), 2) << "restarted";
  EXPECT_EQ(quotes->disconnects.load(), 0) << "the same servers change nothing";

  NativeMessage roll = permmsg::news("Roll", kServerControl, 30003);
  roll.set(permfid::QuoteAddress, "127.0.0.9:7100").set(permfid::HistoryAddress, "127.0.0.9:1776");
  Deliver({roll});
  EXPECT_EQ(quotes->disconnects.load(), 1);
  EXPECT_EQ(quotes->connects.load(), 2);
  CComBSTR address;
  quotes->GetRemoteAddress(&address);
  EXPECT_EQ(address.ToUtf8(), "127.0.0.9:7100");
  EXPECT_EQ(orders->connects.load(), 2) << "the order server did not change";
  auto* hist = static_cast<zortest::CFakeHistMgr*>(Service<IZorHistMgr>(&CZorComMgr::get_HistMgr));
  CComBSTR histAddress;
  hist->get_RemoteAddress(&histAddress);
  LONG port = 0;
  hist->get_RemotePort(&port);
  EXPECT_EQ(histAddress.ToUtf8() + ":" + std::to_string(port), "127.0.0.9:1776");

  NativeMessage target = permmsg::news("Target", kServerControl, 30003);
  target.set(permfid::OrderTarget, "ORDS2");
  Deliver({target});
  EXPECT_EQ(orders->connects.load(), 3);
  CComBSTR name;
  mgr->get_TargetName(&name);
  EXPECT_EQ(name.ToUtf8(), "ORDS2");
  // The login's own alert, then the markers.
  EXPECT_EQ(zortest::AlertTexts(Service<IZorAlerts>(&CZorComMgr::get_Alerts)).size(), 4u)
      << "server control is never an alert";
}

// The suite's version is its main program's; the file registered for the
// session manager answers only when that program has none.
TEST(SuiteVersion, TheMainProgramsStampElseTheRegisteredSessionModules) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  std::ifstream in(std::string(ZOR_LIB_DIR) + "/libZorCom.so", std::ios::binary);
  const std::string module((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CXVersionInfo own;
  ASSERT_TRUE(own.Load((std::string(ZOR_LIB_DIR) + "/libZorCom.so").c_str()));
  const std::string moduleVersion = own.GetProductVersion();
  ASSERT_EQ(moduleVersion.size(), 5u);
  // The same module file under another stamp of the same length.
  std::string program = module;
  const size_t stamp = program.find("ProductVersion=" + moduleVersion);
  ASSERT_NE(stamp, std::string::npos);
  program.replace(stamp + 15, 5, "9.8.7");

  const std::string clsidKey = "CLSID\\" + ZorStringFromGUID(CLSID_ZorComMgr) + "\\InprocServer32";
  auto registerModule = [&](bool on) {
    if (!on) {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, clsidKey.c_str());
      return;
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, clsidKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const std::string path = dir / "libZorCom.so";
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);
  };
  std::ofstream(dir / "libZorCom.so", std::ios::binary) << module;
  EXPECT_EQ(CAppVersions::MainProgramPath(), dir / "RARUZO") << "not loaded: the working directory's";
  struct Case {
    const char* name;
    const std::string* mainProgram;  // null: none
    bool registered;
    std::string version;
  };
  const std::string unstamped = "no version here";
  const Case cases[] = {
      {"main program and registered module", &program, true, "9.8.7"},
      {"main program alone", &program, false, "9.8.7"},
      {"main program without a version", &unstamped, true, moduleVersion},
      {"registered module alone", nullptr, true, moduleVersion},
      {"neither", nullptr, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir / "RARUZO");
    if (c.mainProgram) std::ofstream(dir / "RARUZO", std::ios::binary) << *c.mainProgram;
    registerModule(c.registered);
    EXPECT_EQ(CAppVersions::GetCrvVersion(), c.version);
  }
}

TEST(XMLDocuments, WrittenWithTheirChecksumStampedAndReadBack) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  CExtensibleMarkupLanguageDocument doc;
  const std::string text = "<Prefs><Checksum>00000000</Checksum><Item a=\"1\"/></Prefs>";
  ASSERT_TRUE(CZorComMgr::ReadXMLDocFromString(text.c_str(), doc));
  std::string copy;
  unsigned sum = CZorComMgr::WriteXMLDocToFileAndCString(doc, "alice-ZorPrefs.xml", &copy, TRUE);
  EXPECT_EQ(sum, CalcChecksum(doc.Render().data(), doc.Render().size())) << "of the bytes before the stamp";
  char stamp[9];
  std::snprintf(stamp, sizeof stamp, "%08x", sum);
  EXPECT_NE(copy.find(std::string("<Checksum>") + stamp + "</Checksum>"), std::string::npos) << copy;
  EXPECT_EQ(GetXMLFileChecksum(GetDataPath("alice-ZorPrefs.xml").c_str()), sum);
  CExtensibleMarkupLanguageDocument back;
  EXPECT_TRUE(CZorComMgr::ReadXMLDocFromFile("alice-ZorPrefs.xml", back, nullptr));
  EXPECT_EQ(back.RootName(), "Prefs");
  EXPECT_EQ(CZorComMgr::WriteXMLDocToFileAndCString(doc, (dir / "plain.xml").c_str(), nullptr, FALSE), 1u);

  std::ofstream(dir / "empty.xml").close();
  std::ofstream(dir / "broken.xml") << "<Prefs>";
  for (const char* bad : {"missing.xml", "empty.xml", "broken.xml"})
    EXPECT_FALSE(CZorComMgr::ReadXMLDocFromFile((dir / bad).c_str(), back, nullptr)) << bad;
  EXPECT_FALSE(CZorComMgr::ReadXMLDocFromString("", back));
  EXPECT_FALSE(CZorComMgr::ReadXMLDocFromString("<a><b></a>", back));
  EXPECT_EQ(CZorComMgr::WriteXMLDocToFileAndCString(doc, (dir / "no/such/folder.xml").c_str(), nullptr, TRUE), 0u);
}

}  // namespace
