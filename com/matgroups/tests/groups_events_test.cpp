// The group objects' events as the session manager's host hears them: each
// change's events in order with their arguments, none for a change that
// changes nothing or after the manager's final release, and all of them
// fired once the object's lock is left, so a sink may have another thread
// call back into the groups while it waits.
#include <zortest/other_thread.h>

#include <string>
#include <vector>

#include "groups_fixture.h"

namespace {
using zortest::GroupsSession;
using Heard = std::vector<std::string>;

class GroupEvents : public GroupsSession {
 protected:
  void SetUp() override {
    GroupsSession::SetUp();
    Make();
  }
};

TEST_F(GroupEvents, EachChangeAnnouncesItselfInOrderWithItsArgumentsAndNoChangeAnnouncesNothing) {
  struct Step {
    const char* what;
    std::function<bool(CZorMATGroups&)> change;
    bool result;
    Heard heard;
  };
  // The steps run in order on one collection.
  const Step steps[] = {
      {"a group", [](CZorMATGroups& g) { return g.Add(L"G1") != nullptr; }, true, {"8(G1)"}},
      {"the same name", [](CZorMATGroups& g) { return g.Add(L"G1") != nullptr; }, false, {}},
      {"a name that differs in case", [](CZorMATGroups& g) { return g.Add(L"g1") != nullptr; }, true, {"8(g1)"}},
      {"an account at 0.5", [](CZorMATGroups& g) { return g.Find(L"G1")->AddAccount(L"B;01;C1;A1", 0.5); }, true,
       {"11(G1,B;01;C1;A1,0.50)", "7(G1,B;01;C1;A1,0.50)"}},
      {"an account at 1.0", [](CZorMATGroups& g) { return g.Find(L"G1")->AddAccount(L"B;01;C1;A2", 1.0); }, true,
       {"7(G1,B;01;C1;A2,1.00)"}},
      {"the same account", [](CZorMATGroups& g) { return g.Find(L"G1")->AddAccount(L"B;01;C1;A1", 0.25); }, false,
       {}},
      {"an account that differs in case",
       [](CZorMATGroups& g) { return g.Find(L"G1")->AddAccount(L"b;01;c1;a1", 1.0); }, true,
       {"7(G1,b;01;c1;a1,1.00)"}},
      {"a percent set", [](CZorMATGroups& g) {
         g.Find(L"G1")->Accounts()[1]->SetPercent(0.75);
         return true;
       }, true, {"11(G1,B;01;C1;A2,0.75)"}},
      {"the same percent", [](CZorMATGroups& g) {
         g.Find(L"G1")->Accounts()[1]->SetPercent(0.75);
         return true;
       }, true, {}},
      {"a rename", [](CZorMATGroups& g) { return g.Find(L"G1")->SetName(L"Main"); }, true, {"10(G1,Main)"}},
      {"the current name", [](CZorMATGroups& g) { return g.Find(L"Main")->SetName(L"Main"); }, false, {}},
      {"an account removed", [](CZorMATGroups& g) { return g.Find(L"Main")->RemoveAccount(L"B;01;C1;A1"); }, true,
       {"6(Main,B;01;C1;A1)"}},
      {"an account not there", [](CZorMATGroups& g) { return g.Find(L"Main")->RemoveAccount(L"B;01;C1;A1"); },
       false, {}},
      {"a group removed", [](CZorMATGroups& g) { return g.Remove(g.Find(L"g1")); }, true, {"9(g1)"}},
      {"a group not there", [](CZorMATGroups& g) { return g.Remove(g.Find(L"g1")); }, false, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    sink->Clear();
    EXPECT_EQ(s.change(*groups), s.result);
    EXPECT_EQ(sink->Heard(), s.heard);
  }
  // The accounts keep the group name they were added under.
  CComBSTR group;
  groups->Find(L"Main")->Accounts()[0]->get_Group(&group);
  EXPECT_EQ(group.ToUtf8(), "G1");
}

TEST_F(GroupEvents, NamingANewGroupOrEmptyingOneAnnouncesNothing) {
  TZorPtr<CZorMATGroup> group = groups->Add(L"");
  ASSERT_TRUE(group);
  sink->Clear();
  EXPECT_TRUE(group->SetName(L"Named"));
  group->AddAccount(L"A", 1.0);
  sink->Clear();
  group->Empty();
  groups->Empty();
  EXPECT_EQ(sink->Heard(), Heard{});
  EXPECT_EQ(group->Accounts().size(), 0u);
}

TEST_F(GroupEvents, NothingIsHeardOnceTheManagerIsGoneAndWhatAHostKeepsStillWorks) {
  TZorPtr<CZorMATGroup> kept = groups->Add(L"Kept");
  CComPtr<IZorMATGroups> stillHeld(groups);
  sink->Clear();
  mgr->Release();  // the last reference: the manager is gone
  mgr = nullptr;
  cookie = 0;
  EXPECT_TRUE(kept->AddAccount(L"A", 0.5));
  EXPECT_TRUE(groups->Add(L"After"));
  LONG n = 0;
  stillHeld->get_Count(&n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(sink->Heard(), Heard{});
}

// A sink that has another thread read the object that fired, and waits for
// it (at most 10 s): the firing thread holds none of the object's locks.
TEST_F(GroupEvents, ASinkMayHaveAnotherThreadCallBackWhileItHearsAnEvent) {
  TZorPtr<CZorMATGroup> group = groups->Add(L"G");
  sink->Clear();
  std::vector<bool> finished;
  sink->onEvent = [&](DISPID dispid) {
    finished.push_back(zortest::FinishesOnAnotherThread([&, dispid] {
      LONG n = 0;
      CComPtr<IZorMATGroup> found;
      groups->get_Count(&n);
      groups->FindByGroupName(CComBSTR("G"), &found);
      if (dispid != DISPID_ComMgr_OnMATGroupsGroupAdded && dispid != DISPID_ComMgr_OnMATGroupsGroupRemoved) {
        group->get_Count(&n);
        group->HoldsAccount(L"A");
      }
    }));
  };
  group->AddAccount(L"A", 0.5);  // the percent event too
  group->Accounts()[0]->SetPercent(0.25);
  group->SetName(L"H");
  group->RemoveAccount(L"A");
  groups->Add(L"Other");
  groups->Remove(group);
  sink->onEvent = nullptr;
  EXPECT_EQ(finished, std::vector<bool>(7, true));
  EXPECT_EQ(sink->Heard().size(), 7u);
  EXPECT_EQ(sink->Heard().front(), "11(G,A,0.50)");
  EXPECT_EQ(sink->Heard().back(), "9(H)");
}

}  // namespace
