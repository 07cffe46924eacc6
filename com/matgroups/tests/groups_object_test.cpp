// The group objects on their own (no session, so no events): names and
// accounts unique exactly, case included; positions, look-ups and their
// failures; imported names; snapshots; the lock a caller holds; each member
// called late-bound by name; the limit of accounts per group read from the
// settings; the objects' whole addresses in the log.
#include <gtest/gtest.h>

#include <zortest/log_record.h>
#include <zortest/other_thread.h>
#include <zortest/temp_dir.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CZorMATGroups.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

namespace {

// Drives a group collection made directly through CComObject, with no session manager behind it,
// by its C++ methods, its COM interfaces and late-bound calls. Groups() makes the collection on
// first use and hands out the same one for the rest of the test, so the steps of a test build on
// each other and the order of adds decides what later look-ups find. The settings live in a
// registry under the test's temporary directory, and a limit of accounts is written there before
// the collection that reads it is made.
class GroupObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before VerifyCreateSettingsGlobal, so that the settings are created in the temporary
    // directory's registry.
    dir.UseForRegistry();
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  }
  void TearDown() override {
    // Null when the test never called Groups(). The test's local smart pointers are gone by now,
    // and the collection has to go while COM is still initialised.
    if (made) made->Release();
    CoUninitialize();
  }
  CZorMATGroups& Groups() {
    if (!made) {
      EXPECT_EQ(CComObject<CZorMATGroups>::CreateInstance(&made), S_OK);
      // CreateInstance hands the object over with a count of zero; without this reference the
      // first smart pointer to let go of it would destroy it under the fixture.
      made->AddRef();
    }
    return *made;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const TZorPtr<CZorMATGroup>& g : Groups().Groups()) names.push_back(ZorUtf8FromWide(g->Name()));
    return names;
  }

  zortest::TempDir dir;
  CComObject<CZorMATGroups>* made = nullptr;
};

TEST_F(GroupObjects, GroupNamesAndAccountKeysAreUniqueExactlyWithCaseAndSpacesCounting) {
  struct Case {
    const wchar_t* name;
    bool added;
  };
  // The rows run in order on one collection, so each answer rests on the rows above it: the second
  // Core is refused because the first is there, and the empty name is taken once like any other
  // and refused the second time.
  const Case groups[] = {{L"Core", true}, {L"Core", false}, {L"core", true}, {L"CORE", true},
                         {L"Core ", true}, {L"", true},      {L"", false}};
  for (const Case& c : groups) EXPECT_EQ(Groups().Add(c.name) != nullptr, c.added) << ZorUtf8FromWide(c.name);
  // Five of the seven adds went in, in the order they were made; a refused one neither replaces
  // nor moves the group that has the name.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Core", "core", "CORE", "Core ", ""}));

  TZorPtr<CZorMATGroup> core = Groups().Find(L"Core");
  const Case accounts[] = {{L"B;01;C1;A1", true}, {L"B;01;C1;A1", false}, {L"b;01;c1;a1", true},
                           {L"B;01;C1;A1 ", true}};
  for (const Case& c : accounts) EXPECT_EQ(core->AddAccount(c.name, 1.0), c.added) << ZorUtf8FromWide(c.name);
  // Starts TRUE, and the expected answers alternate FALSE, TRUE, FALSE, so a call that left the
  // value untouched would fail its check.
  VARIANT_BOOL present = VARIANT_TRUE;
  core->IsAccountPresent(CComBSTR(""), &present);
  EXPECT_EQ(present, VARIANT_FALSE) << "an empty key is never present";
  core->IsAccountPresent(CComBSTR("B;01;C1;A1"), &present);
  EXPECT_EQ(present, VARIANT_TRUE);
  core->IsAccountPresent(CComBSTR("B;01;C1;a1"), &present);
  EXPECT_EQ(present, VARIANT_FALSE);
}

TEST_F(GroupObjects, PositionsOutsideTheListAreInvalidAndLookUpsThatFindNothingAnswerNull) {
  Groups().Add(L"A");
  TZorPtr<CZorMATGroup> a = Groups().Find(L"A");
  a->AddAccount(L"X", 0.5);
  // Each list holds one item, so 0 is the one valid position and these are its neighbours on
  // either side.
  for (LONG index : {-1L, 1L}) {
    CComPtr<IZorMATGroup> group;
    EXPECT_EQ(Groups().get_Item(index, &group), E_INVALIDARG) << index;
    EXPECT_FALSE(group);
    CComPtr<IZorMATAccount> account;
    EXPECT_EQ(a->get_Item(index, &account), E_INVALIDARG) << index;
    EXPECT_FALSE(account);
  }
  CComPtr<IZorMATAccount> first;
  ASSERT_EQ(a->get_Item(0, &first), S_OK);
  CComBSTR name, group;
  double percent = 0;
  first->get_Name(&name);
  first->get_Group(&group);
  first->get_Percent(&percent);
  EXPECT_EQ(name.ToUtf8(), "X");
  EXPECT_EQ(group.ToUtf8(), "A");
  EXPECT_EQ(percent, 0.5);
  CComPtr<IZorMATGroup> none;
  // A look-up that finds nothing still succeeds, so a caller has to test the pointer and not just
  // the HRESULT.
  EXPECT_EQ(Groups().FindByGroupName(CComBSTR("a"), &none), S_OK);
  EXPECT_FALSE(none);
  EXPECT_EQ(Groups().FindByAccount(CComBSTR("x"), &none), S_OK);
  EXPECT_FALSE(none);
  // A null group is refused with false, which lets a caller pass the result of Find straight to
  // Remove.
  EXPECT_FALSE(Groups().Remove(nullptr));
  EXPECT_FALSE(a->RemoveAccount(L"x"));
}

TEST_F(GroupObjects, AnAccountInSeveralGroupsIsFoundInTheFirstOfThemInCollectionOrder) {
  Groups().Add(L"AllAccounts")->AddAccount(L"K", 1.0);
  Groups().Add(L"Mine")->AddAccount(L"K", 0.5);
  Groups().Add(L"Other")->AddAccount(L"J", 1.0);
  CComPtr<IZorMATGroup> found;
  ASSERT_EQ(Groups().FindByAccount(CComBSTR("K"), &found), S_OK);
  CComBSTR name;
  found->get_Name(&name);
  EXPECT_EQ(name.ToUtf8(), "AllAccounts");
  // Removed and rebuilt, the built-in group moves to the end.
  EXPECT_TRUE(Groups().Remove(found));
  // Add puts a group last, so K is now met first in Mine. The answer follows the order of the
  // collection, not the percent or the name.
  Groups().Add(L"AllAccounts")->AddAccount(L"K", 1.0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Mine", "Other", "AllAccounts"}));
  // Emptied first, because the next look-up writes into the raw pointer and would lose the
  // reference held here.
  found.Release();
  Groups().FindByAccount(CComBSTR("K"), &found);
  CComBSTR now;
  found->get_Name(&now);
  EXPECT_EQ(now.ToUtf8(), "Mine");
}

TEST_F(GroupObjects, AnImportedGroupNameStartsWithAStarAndHoldsAColonAnywhere) {
  // Both marks are needed: "*UG1" lacks the colon and "U:G1" the star, while " *U:G" has a space
  // ahead of its star. Nothing is asked of the text between or after them, so "*:" counts as
  // imported.
  const struct {
    const wchar_t* name;
    BOOL imported;
  } cases[] = {{L"*U:G1", TRUE}, {L"*:", TRUE},   {L"*U:", TRUE},   {L"*UG1:", TRUE}, {L"*UG1", FALSE},
               {L"U:G1", FALSE}, {L" *U:G", FALSE}, {L"", FALSE},    {L"*", FALSE},    {L"AllAccounts", FALSE}};
  for (const auto& c : cases)
    EXPECT_EQ(CZorMATGroups::IsImportedGroupName(c.name), c.imported) << ZorUtf8FromWide(c.name);
}

TEST_F(GroupObjects, AnEnumeratorHoldsTheItemsOfItsMomentAndItsOwnReferences) {
  Groups().Add(L"G1");
  Groups().Add(L"G2");
  CComPtr<IUnknown> unk;
  ASSERT_EQ(Groups().get__NewEnum(&unk), S_OK);
  CComQIPtr<IEnumVARIANT> items(unk.p);
  ASSERT_TRUE(items);
  // From here the collection no longer holds G1 and G2; they can still be read below because the
  // enumerator keeps them alive. G3 comes too late to be seen.
  Groups().Empty();
  Groups().Add(L"G3");
  std::vector<std::string> seen;
  for (;;) {
    // A new variant each round, so the item before it is released and Next gets an empty one to
    // fill.
    CComVariant v;
    ULONG got = 0;
    if (items->Next(1, &v, &got) != S_OK) break;
    ASSERT_EQ(v.vt, VT_DISPATCH);
    CComQIPtr<IZorMATGroup> group(v.pdispVal);
    CComBSTR name;
    group->get_Name(&name);
    seen.push_back(name.ToUtf8());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"G1", "G2"}));
}

// An unlock from a thread that holds nothing is refused and changes nothing.
TEST_F(GroupObjects, OnlyTheThreadThatHoldsTheLockLetsItGo) {
  TZorPtr<CZorMATGroup> g = Groups().Add(L"G");
  IZorMATGroups* groups = &Groups();
  IZorMATGroup* group = g;
  ASSERT_EQ(groups->LockItems(), S_OK);
  ASSERT_EQ(group->LockItems(), S_OK);
  // Starts as success, so the refusal can come only from the other thread's call. That the thread
  // finishes shows that an unlock does not wait for the lock held here.
  HRESULT unlocked = S_OK;
  EXPECT_TRUE(zortest::FinishesOnAnotherThread([&] { unlocked = groups->UnlockItems(); }));
  EXPECT_EQ(unlocked, HRESULT_FROM_WIN32(ERROR_NOT_OWNER));
  EXPECT_TRUE(zortest::FinishesOnAnotherThread([&] { unlocked = group->UnlockItems(); }));
  EXPECT_EQ(unlocked, HRESULT_FROM_WIN32(ERROR_NOT_OWNER));
  // Still held once each: the holder lets go of each once, and no more.
  EXPECT_EQ(group->UnlockItems(), S_OK);
  EXPECT_EQ(groups->UnlockItems(), S_OK);
  // The lock was taken once, so a second unlock is refused even on the thread that held it.
  EXPECT_EQ(groups->UnlockItems(), HRESULT_FROM_WIN32(ERROR_NOT_OWNER)) << "nothing left to unlock";
  LONG n = 0;
  EXPECT_TRUE(zortest::FinishesOnAnotherThread([groups, &n] { groups->get_Count(&n); }));
  EXPECT_EQ(n, 1);
}

// A script host's calls: the id from GetIDsOfNames, then Invoke.
TEST_F(GroupObjects, EveryMemberIsCallableByName) {
  Groups().Add(L"G1")->AddAccount(L"B;01;C1;A1", 0.25);
  CComPtr<IDispatch> late(static_cast<IZorMATGroups*>(&Groups()));
  auto call = [](IDispatch* object, const wchar_t* name, std::vector<CComVariant> args, CComVariant& result) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    // DISPPARAMS takes its arguments last first. These are plain copies that own nothing; args
    // keeps the strings and objects alive until Invoke returns.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // Both flags together let this one helper read a property such as Count and call a method such
    // as LockItems.
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &result,
                          nullptr, nullptr);
  };
  CComVariant count, group, none, byAccount, account, name, percent, present, enumerator, locked, unlocked, shown;
  EXPECT_EQ(call(late, L"Count", {}, count), S_OK);
  EXPECT_EQ(count.lVal, 1);
  ASSERT_EQ(call(late, L"Item", {CComVariant(LONG{0})}, group), S_OK);
  ASSERT_EQ(group.vt, VT_DISPATCH);
  EXPECT_EQ(call(late, L"FindByGroupName", {CComVariant("nobody")}, none), S_OK);
  // Late bound, a miss arrives as an object variant with a null pointer and not as an empty
  // variant.
  EXPECT_TRUE(none.vt == VT_DISPATCH && !none.pdispVal);
  EXPECT_EQ(call(late, L"FindByAccount", {CComVariant("B;01;C1;A1")}, byAccount), S_OK);
  EXPECT_TRUE(byAccount.vt == VT_DISPATCH && byAccount.pdispVal);
  EXPECT_EQ(call(late, L"_NewEnum", {}, enumerator), S_OK);
  EXPECT_EQ(call(late, L"LockItems", {}, locked), S_OK);
  EXPECT_EQ(call(late, L"UnlockItems", {}, unlocked), S_OK);
  EXPECT_EQ(call(late, L"ShowGroupManagerDlg", {}, shown), S_OK);
  EXPECT_EQ(call(group.pdispVal, L"Name", {}, name), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(name.bstrVal), "G1");
  EXPECT_EQ(call(group.pdispVal, L"IsAccountPresent", {CComVariant("B;01;C1;A1")}, present), S_OK);
  EXPECT_EQ(present.boolVal, VARIANT_TRUE);
  ASSERT_EQ(call(group.pdispVal, L"Item", {CComVariant(LONG{0})}, account), S_OK);
  // LockItems stands before UnlockItems because an unlock without a lock would fail.
  for (const wchar_t* member : {L"Count", L"_NewEnum", L"LockItems", L"UnlockItems"}) {
    CComVariant ignored;
    EXPECT_EQ(call(group.pdispVal, member, {}, ignored), S_OK) << ZorUtf8FromWide(member);
  }
  EXPECT_EQ(call(account.pdispVal, L"Percent", {}, percent), S_OK);
  EXPECT_EQ(percent.dblVal, 0.25);
  for (const wchar_t* member : {L"Name", L"Group"}) {
    CComVariant text;
    EXPECT_EQ(call(account.pdispVal, member, {}, text), S_OK);
    EXPECT_EQ(ZorUtf8FromBstr(text.bstrVal), member == std::wstring(L"Name") ? "B;01;C1;A1" : "G1");
  }
}

TEST_F(GroupObjects, TheAccountsPerGroupComeFromTheSettingsWhenSetAndAreOneHundredWithout) {
  // The unset case has to come first: a value once written stays in the registry for the rows
  // after it. A stored 0 is a limit of 0 and does not fall back to 100.
  const struct {
    bool set;
    DWORD value;
    // The setting is unsigned and the limit signed, so 0xFFFFFFFF is held at 2147483647 where a
    // plain conversion would give -1.
    int32_t max;
  } cases[] = {{false, 0, 100}, {true, 0, 0}, {true, 150, 150}, {true, 0xFFFFFFFFu, INT32_MAX}};
  for (const auto& c : cases) {
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    if (c.set) reg.SetDWORD("MaxGroupAccts", c.value);
    // A new collection for each row, since Groups() would keep handing out the one made under the
    // first setting.
    CComObject<CZorMATGroups>* groups = nullptr;
    ASSERT_EQ(CComObject<CZorMATGroups>::CreateInstance(&groups), S_OK);
    groups->AddRef();
    EXPECT_EQ(groups->GetMaxNumGroupAccounts(), c.max) << c.value;
    groups->Release();
  }
}

TEST_F(GroupObjects, TheLogNamesEachCollectionAndGroupByItsWholeAddress) {
  CZorMATGroups* groups = &Groups();
  // Outlives the group on purpose: after the block it serves only as an address to print and must
  // not be dereferenced.
  CZorMATGroup* group = nullptr;
  {
    TZorPtr<CZorMATGroup> added = groups->Add(L"G");
    group = added;
    groups->Empty();
  }  // the last reference
  auto named = [](const char* format, const void* object) {
    char text[64];
    std::snprintf(text, sizeof text, format, object);
    return std::string(text);
  };
  std::vector<std::string> lines;
  // The shorter class name is also part of the longer one, so this one search finds the lines of
  // both classes.
  for (const LoggedLine& line : zortest::AllLoggedLines())
    if (line.severity == ZD_TRACE && line.text.find("CZorMATGroup") != std::string::npos) lines.push_back(line.text);
  // The collection is still held by the fixture, so it has no destructor line yet.
  EXPECT_EQ(lines, (std::vector<std::string>{named("CZorMATGroups(%p)", groups), named("CZorMATGroup(%p)", group),
                                             named("~CZorMATGroup(%p)", group)}));
  // "0x" and eight hex digits make 10 characters, so anything longer has digits above the low 32
  // bits.
  EXPECT_GT(named("%p", group).size(), 10u) << "more than 32 bits of it";
}

}  // namespace
