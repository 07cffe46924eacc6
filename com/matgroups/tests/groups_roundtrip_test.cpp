// The groups through a whole preferences save and the next login, against
// the test permission server over loopback: the saved document carries the
// user's own groups in its multi-account section, and the next session,
// given that document by the server, has them back as they were; the
// groups a load brings are announced once the preferences are free again;
// another user's document brings that user's groups as imported ones.
#include <zortest/other_thread.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CZorPrefs.h"
#include "groups_fixture.h"
#include "testservers/perm_server.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "zorcommon/CXMLArchive.h"
#include "zorcommon/DataPath.h"

namespace {
using namespace testservers;
using zortest::GroupsSession;

constexpr char kSection[] =
    "<MatGroups><GroupsCount>2</GroupsCount><Group1>G1</Group1><AccountsCount0>2</AccountsCount0>"
    "<Account0>a1</Account0><Percent0>0.50</Percent0><Account1>a2</Account1><Percent1>1.00</Percent1>"
    "<Group2>G2</Group2><AccountsCount1>1</AccountsCount1><Account2>a3</Account2><Percent2>0.25</Percent2>"
    "</MatGroups><Chart>";

class GroupsOverLoopback : public GroupsSession {
 protected:
  GroupsOverLoopback() : server(Options()) {}
  static PermServerOptions Options() {
    PermServerOptions o;
    o.accounts["alice"] = "secret";
    o.prefs["alice"] = "<CZorPrefs><MatGroups></MatGroups><Chart></Chart></CZorPrefs>";
    return o;
  }
  void SetUp() override {
    GroupsSession::SetUp();
    ServePerms(server);
  }
  void TearDown() override {
    GroupsSession::TearDown();
    server.stop();
  }
  void LogIn() {
    Make();
    mgr->put_SilentMode(VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(mgr->DoLogin(25, CComBSTR("alice"), CComBSTR("secret"), CComBSTR("1.0"), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE);
  }
  // "name[account:percent,...]" for each group, in order.
  std::vector<std::string> Contents() {
    std::vector<std::string> out;
    for (const TZorPtr<CZorMATGroup>& g : groups->Groups()) {
      std::string text = ZorUtf8FromWide(g->Name()) + "[";
      for (const TZorPtr<CZorMATAccount>& a : g->Accounts())
        text += (text.back() == '[' ? "" : ",") + ZorUtf8FromWide(a->Name()) + ":" + std::to_string(a->Percent());
      out.push_back(text + "]");
    }
    return out;
  }

  PermServer server;
};

TEST_F(GroupsOverLoopback, TheUsersGroupsAreSavedWithThePreferencesAndComeBackAtTheNextLogin) {
  LogIn();
  groups->Add(L"AllAccounts")->AddAccount(L"a1", 1.0);
  TZorPtr<CZorMATGroup> g1 = groups->Add(L"G1");
  g1->AddAccount(L"a1", 0.5);
  g1->AddAccount(L"a2", 1.0);
  groups->Add(L"*bob:G9")->AddAccount(L"a9", 1.0);
  groups->Add(L"G2")->AddAccount(L"a3", 0.25);
  CComPtr<IZorPrefs> prefs;
  ASSERT_EQ(mgr->get_Prefs(&prefs), S_OK);
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(prefs->Serialize(VARIANT_TRUE, VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  std::optional<StoredSave> saved = server.waitForSave(1);
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->document.find(kSection), std::string::npos) << saved->document;
  prefs.Release();
  TearDownManager();

  // Without the cache file the server's copy is what the next login loads.
  std::filesystem::remove(GetDataPath("alice-ZorPrefs.xml"));
  LogIn();
  EXPECT_EQ(Contents(), (std::vector<std::string>{"G1[a1:0.500000,a2:1.000000]", "G2[a3:0.250000]"}));
}

// A sink that, hearing of a group the load brings, has another thread read
// the preferences and waits for it: the load has left the preferences' lock.
TEST_F(GroupsOverLoopback, TheGroupsALoadBringsAreAnnouncedOutsideThePreferencesLock) {
  server.holdPrefs("alice", std::string("<CZorPrefs>") + kSection + "</Chart></CZorPrefs>");
  Make();
  CComPtr<IZorPrefs> prefs;
  ASSERT_EQ(mgr->get_Prefs(&prefs), S_OK);
  IZorPrefs* raw = prefs;
  std::vector<bool> finished;
  sink->onEvent = [&](DISPID) {
    finished.push_back(zortest::FinishesOnAnotherThread([raw] {
      double percent = 0;
      raw->get_PriceWarningPercent(&percent);
    }));
  };
  mgr->put_SilentMode(VARIANT_TRUE);
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(mgr->DoLogin(25, CComBSTR("alice"), CComBSTR("secret"), CComBSTR("1.0"), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  sink->onEvent = nullptr;
  EXPECT_EQ(sink->Heard(), (std::vector<std::string>{"8(G1)", "11(G1,a1,0.50)", "7(G1,a1,0.50)", "7(G1,a2,1.00)",
                                                     "8(G2)", "11(G2,a3,0.25)", "7(G2,a3,0.25)"}));
  EXPECT_EQ(finished, std::vector<bool>(7, true));
}

// The preferences document of another user, as an import request brings
// it: that user's groups come in under imported names and are announced.
TEST_F(GroupsOverLoopback, AnotherUsersDocumentBringsTheirGroupsUnderImportedNames) {
  LogIn();
  const std::string text = std::string("<CZorPrefs>") + kSection + "</Chart></CZorPrefs>";
  CExtensibleMarkupLanguageDocument doc;
  ASSERT_TRUE(CZorComMgr::ReadXMLDocFromString(text.c_str(), doc));
  CXMLArchive ar;
  ar.ReadFrom(doc.GetRootElement().FindChild("CZorPrefs"));
  sink->Clear();
  mgr->GetPrefsPtr()->SerializeMatGroups(ar, "MatGroups", "bob");
  EXPECT_EQ(Contents(), (std::vector<std::string>{"*bob:G1[a1:0.500000,a2:1.000000]", "*bob:G2[a3:0.250000]"}));
  EXPECT_EQ(sink->Heard().size(), 7u);
  EXPECT_EQ(sink->Heard().front(), "8(*bob:G1)");
}

}  // namespace
