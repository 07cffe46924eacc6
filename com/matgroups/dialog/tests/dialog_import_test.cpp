// Another user's groups imported into the group manager against the test
// permission server over loopback: an administrator's request brings the
// named user's preferences document, whose groups come in under imported
// names (a second import of the same user adds nothing and reads every
// group right); a user who is no administrator is refused by the server
// and told so. The administrator's pop-up menu, its list of users and the
// deletion of one user's groups; the account lists' menus.
#include <zortest/pump_until.h>

#include "dialog_fixture.h"
#include "testservers/perm_server.h"

namespace {
using namespace matdlg;
using namespace testservers;
using zortest::GroupManager;

constexpr char kBobsPrefs[] =
    "<CZorPrefs><Watchlists></Watchlists><MatGroups><GroupsCount>2</GroupsCount><Group1>G1</Group1>"
    "<AccountsCount0>2</AccountsCount0><Account0>BANK;01;C1;A1</Account0><Percent0>0.50</Percent0>"
    "<Account1>BANK;01;C2;A2</Account1><Percent1>1.00</Percent1><Group2>Spreads</Group2>"
    "<AccountsCount1>1</AccountsCount1><Account2>BANK;01;C3;A3</Account2><Percent2>0.25</Percent2>"
    "</MatGroups></CZorPrefs>";

class GroupImport : public GroupManager {
 protected:
  GroupImport() : server(Options()) {}
  static PermServerOptions Options() {
    PermServerOptions o;
    o.accounts["alice"] = "secret";
    o.prefs["alice"] = "<CZorPrefs><MatGroups></MatGroups></CZorPrefs>";
    o.prefs["bob"] = kBobsPrefs;
    return o;
  }
  void SetUp() override {
    GroupManager::SetUp();
    ServePerms(server);
  }
  void TearDown() override {
    GroupManager::TearDown();
    server.stop();
  }
  // Logs alice in, an administrator or not, and opens the dialog.
  void LogIn(bool admin) {
    ConnectionScript script;
    script.acknowledgement.set(permfid::CustomerType, admin ? kCustomerAdmin : 30021);
    server.setScripts({script});
    Make();
    accounts.AddNumbered(3);
    Orders()->accounts = &accounts;
    mgr->put_SilentMode(VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(mgr->DoLogin(25, CComBSTR("alice"), CComBSTR("secret"), CComBSTR("1.0"), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE);
    mgr->put_SilentMode(VARIANT_FALSE);  // its messages are shown
    OpenDialog();
  }
  // A right click on the dialog's background: the menu it shows, as items.
  std::vector<zorui::ZorMenuItemState> MenuElsewhere(std::vector<zorui::ZorMenuItemState>* sub = nullptr,
                                                     UINT pick = 0) {
    zortest::GroupDriver driver;
    std::vector<zorui::ZorMenuItemState> shown;
    driver.onMenu = [&](HWND menu) {
      shown = zorui::MenuItems(zorui::MenuOfWindow(menu));
      if (sub) *sub = zorui::MenuItems(GetSubMenu(zorui::MenuOfWindow(menu), 1));
      if (pick) zorui::PickMenuItem(menu, pick);
    };
    zorui::RightClickAt(dlg, POINT{5, 300});
    zorui::Pump();
    return shown;
  }
  bool WaitForGroups(size_t n) {
    return zortest::PumpUntil([&] { return groups->Groups().size() >= n; }, std::chrono::seconds(20));
  }

  PermServer server;
};

TEST_F(GroupImport, AnAdministratorImportsTheNamedUsersGroupsUnderImportedNames) {
  LogIn(true);
  const size_t own = groups->Groups().size();
  zortest::GroupDriver driver;
  driver.modal = [](HWND dialog) {
    zorui::Type(zorui::Find(dialog, IDC_IMPORT_USER), "bob");
    zorui::Click(zorui::Find(dialog, IDOK));
  };
  driver.onMenu = [](HWND menu) { EXPECT_TRUE(zorui::PickMenuItem(menu, ID_IMPORT_USER_GROUPS)); };
  zorui::RightClickAt(dlg, POINT{5, 300});
  zorui::Pump();
  ASSERT_TRUE(WaitForGroups(own + 2));
  EXPECT_EQ(Contents("*BOB:G1"), "*BOB:G1[BANK;01;C1;A1:0.50,BANK;01;C2;A2:1.00]");
  EXPECT_EQ(Contents("*BOB:Spreads"), "*BOB:Spreads[BANK;01;C3;A3:0.25]");
  const std::vector<std::string> rows = Items(IDC_GROUPS);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "*BOB:Spreads"), rows.end()) << "the list shows them";
  std::optional<ReceivedMessage> request = server.waitForMessage('Q', 1);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->message.text(permfid::OtherUser), "BOB") << "as the dialog's edit has it";
  EXPECT_TRUE(boxes.Texts().empty());

  // Again, the user having added a group between his others: only that one
  // comes in, with its own account (the group passed over before it still
  // moves the numbering on).
  server.holdPrefs("bob",
                   "<CZorPrefs><MatGroups><GroupsCount>3</GroupsCount><Group1>G1</Group1>"
                   "<AccountsCount0>2</AccountsCount0><Account0>BANK;01;C1;A1</Account0><Percent0>0.50</Percent0>"
                   "<Account1>BANK;01;C2;A2</Account1><Percent1>1.00</Percent1><Group2>Extra</Group2>"
                   "<AccountsCount1>1</AccountsCount1><Account2>BANK;01;C2;A2</Account2><Percent2>0.75</Percent2>"
                   "<Group3>Spreads</Group3><AccountsCount2>1</AccountsCount2><Account3>BANK;01;C3;A3</Account3>"
                   "<Percent3>0.25</Percent3></MatGroups></CZorPrefs>");
  sink->Clear();
  zorui::RightClickAt(dlg, POINT{5, 300});
  zorui::Pump();
  ASSERT_TRUE(WaitForGroups(own + 3));
  EXPECT_EQ(Contents("*BOB:Extra"), "*BOB:Extra[BANK;01;C2;A2:0.75]");
  EXPECT_EQ(Contents("*BOB:Spreads"), "*BOB:Spreads[BANK;01;C3;A3:0.25]");
  EXPECT_EQ(sink->Heard(), (std::vector<std::string>{"8(*BOB:Extra)", "11(*BOB:Extra,BANK;01;C2;A2,0.75)",
                                                     "7(*BOB:Extra,BANK;01;C2;A2,0.75)"}));
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(GroupImport, TheServerRefusesAUserWhoIsNoAdministratorAndTheDialogSaysSo) {
  LogIn(false);
  EXPECT_TRUE(MenuElsewhere().empty()) << "no menu for a user who is no administrator";
  const size_t own = groups->Groups().size();
  // Asked all the same (as a forged client would): the server checks the right.
  mgr->ImportUserGroups("bob", dlg);
  ASSERT_TRUE(zortest::PumpUntil([&] { return !boxes.Texts().empty(); }, std::chrono::seconds(20)));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to import groups for user bob\n\n[Permission denied]"});
  EXPECT_EQ(groups->Groups().size(), own);
}

TEST_F(GroupImport, AnAnswerThatDoesNotParseIsReported) {
  LogIn(true);
  server.holdPrefs("carol", "<CZorPrefs><MatGroups>");
  mgr->ImportUserGroups("carol", dlg);
  ASSERT_TRUE(zortest::PumpUntil([&] { return !boxes.Texts().empty(); }, std::chrono::seconds(20)));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Unable to import groups for user carol\n\n[Clientside - unable to read XML]"});
}

TEST_F(GroupImport, TheDeleteMenuListsNineOfTwelveUsersAndDeletesExactlyTheChosenUsersGroups) {
  LogIn(true);
  // Before any import the sub-menu is greyed.
  std::vector<zorui::ZorMenuItemState> items = MenuElsewhere();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "&Import user groups...");
  EXPECT_TRUE(items[1].popup && items[1].grayed);
  for (int u = 1; u <= 12; ++u) groups->Add(ZorWideFromUtf8("*user" + std::to_string(u) + ":G"));
  groups->Add(L"*bob:G1");
  groups->Add(L"*bobby:G1");
  groups->Add(L"*bob:G2");
  // Opened again, the list shows them.
  groups->ThreadDestroyDlg();
  OpenDialog();
  std::vector<zorui::ZorMenuItemState> sub;
  items = MenuElsewhere(&sub);
  EXPECT_FALSE(items[1].grayed);
  ASSERT_EQ(sub.size(), 11u) << "All, a separator and 9 users";
  EXPECT_EQ(sub[0].text, "&All");
  EXPECT_TRUE(sub[1].separator);
  const std::vector<std::string> users = Dialog()->GetImportedUsers();
  ASSERT_EQ(users.size(), 14u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(sub[2 + i].text, users[i]);
    EXPECT_EQ(sub[2 + i].id, ID_DELETE_USER_GROUPS_0 + i);
  }
  const auto bob = std::find(users.begin(), users.end(), "bob");
  ASSERT_LT(bob - users.begin(), 9);
  MenuElsewhere(nullptr, ID_DELETE_USER_GROUPS_0 + static_cast<UINT>(bob - users.begin()));
  const std::vector<std::string> left = GroupNames();
  EXPECT_EQ(std::count(left.begin(), left.end(), "*bob:G1"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "*bob:G2"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "*bobby:G1"), 1) << "a user whose name begins with bob keeps his";
  MenuElsewhere(nullptr, ID_DELETE_ALL_USER_GROUPS);
  for (const std::string& name : GroupNames()) EXPECT_FALSE(CZorMATGroups::IsImportedGroupName(ZorWideFromUtf8(name)));
}

TEST_F(GroupImport, TheAccountListsMenusGreyWhatCannotBeDone) {
  LogIn(false);
  groups->Add(L"G1")->AddAccount(ZorWideFromUtf8(Key(1)), 1.0);
  groups->ThreadDestroyDlg();
  OpenDialog();
  SelectGroup("G1");
  ZorSetClipboardText(Key(2) + "|0.5\n");
  zortest::GroupDriver driver;
  std::vector<zorui::ZorMenuItemState> shown;
  driver.onMenu = [&](HWND menu) { shown = zorui::MenuItems(zorui::MenuOfWindow(menu)); };
  // On the available accounts: no "&Modify %Mod"; Copy greyed with nothing selected; Paste offered.
  zorui::RightClickAt(Item(IDC_AVAILABLE_ACCOUNTS), POINT{10, 10});
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "&Copy\tCtrl+C");
  EXPECT_TRUE(shown[0].grayed);
  EXPECT_FALSE(shown[1].grayed);
  // On the group's rows with one selected: all of it.
  zorui::Select(Item(IDC_SELECTED_ACCOUNTS), 0);
  zorui::RightClickAt(Item(IDC_SELECTED_ACCOUNTS), POINT{10, 30});
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0].text, "&Modify %Mod");
  EXPECT_FALSE(shown[0].grayed);
  EXPECT_FALSE(shown[2].grayed);
  // Nothing pastable: Paste greyed.
  ZorSetClipboardText("BANK;01;C9;A9\n");
  zorui::RightClickAt(Item(IDC_SELECTED_ACCOUNTS), POINT{10, 30});
  EXPECT_TRUE(shown[3].grayed);
  EXPECT_EQ(driver.menus, 3);
}

}  // namespace
