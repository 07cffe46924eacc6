// The built-in group of all the order client's accounts: built when the
// order client logs on, each time anew at the end of the collection, and
// not at all when there are more accounts than a group may hold
// ("MaxGroupAccts", 100 without it).
#include <string>
#include <vector>

#include "groups_fixture.h"

namespace {
using zortest::FakeAccounts;
using zortest::GroupsSession;

// Fires the order client's logon event by hand and checks what becomes of the built-in group, both
// in the collection and in the events heard. The accounts are fakes local to a test, so they are
// attached before the logon and detached before they go out of scope.
class AllAccounts : public GroupsSession {
 protected:
  void LogOn() { Orders()->Fire(DISPID_OrderClient_OnLogonSucceed, CComVariant()); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const TZorPtr<CZorMATGroup>& g : groups->Groups()) names.push_back(ZorUtf8FromWide(g->Name()));
    return names;
  }
};

TEST_F(AllAccounts, TheGroupHoldsTheAccountsUpToTheLimitAndIsNotBuiltBeyondIt) {
  // The limit itself still fits: 100 accounts pass without a value and 101 do not. A limit of 0 is
  // taken literally, so no accounts give an empty group and one account gives none.
  const struct {
    bool set;
    DWORD max;
    int accounts;
    bool built;
  } cases[] = {{false, 0, 100, true}, {false, 0, 101, false}, {true, 3, 3, true},
               {true, 3, 4, false},   {true, 0, 0, true},      {true, 0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.max) + (c.set ? " set, " : " unset, ") + std::to_string(c.accounts));
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    // Set or deleted before Make, so a value left by an earlier pass cannot stand in for the
    // default.
    if (c.set) SetMaxGroupAccounts(c.max);
    else reg.DeleteValue("MaxGroupAccts");
    Make();
    FakeAccounts accounts;
    accounts.AddNumbered(c.accounts);
    Orders()->accounts = &accounts;
    LogOn();
    TZorPtr<CZorMATGroup> all = groups->Find(L"AllAccounts");
    EXPECT_EQ(all != nullptr, c.built);
    if (all) {
      std::vector<TZorPtr<CZorMATAccount>> members = all->Accounts();
      ASSERT_EQ(members.size(), static_cast<size_t>(c.accounts));
      if (!members.empty()) {
        EXPECT_EQ(members.back()->Name(), ZorWideFromUtf8("BANK;01;C" + std::to_string(c.accounts) + ";A" +
                                                          std::to_string(c.accounts)));
        EXPECT_EQ(members.back()->Percent(), 1.0);
      }
    }
    // Locks and unlocks must balance even when the group is not built.
    EXPECT_EQ(accounts.locks.load(), accounts.unlocks.load());
    Orders()->accounts = nullptr;
    TearDownManager();
  }
}

TEST_F(AllAccounts, EachLogonRebuildsItLastWithTheAccountsOfThatLogon) {
  Make();
  FakeAccounts first, second;
  first.Add("B;01;C1;A1");
  second.Add("B;01;C1;A1");
  second.Add("B;01;C2;A2");
  Orders()->accounts = &first;
  LogOn();
  // Added after AllAccounts, so the rebuilt group has to move behind it.
  groups->Add(L"Mine");
  sink->Clear();
  Orders()->accounts = &second;
  LogOn();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Mine", "AllAccounts"}));
  // The old group is removed whole and a new one filled, so C1 is announced again although both
  // logons have it.
  EXPECT_EQ(sink->Heard(), (std::vector<std::string>{"9(AllAccounts)", "8(AllAccounts)",
                                                     "7(AllAccounts,B;01;C1;A1,1.00)",
                                                     "7(AllAccounts,B;01;C2;A2,1.00)"}));
  Orders()->accounts = nullptr;
}

}  // namespace
