// The multi-account section of the preferences document: the groups written
// as numbered elements (not the built-in or imported ones, at most a group's
// limit of accounts, percents with two decimals whatever the locale), always
// closed by an end tag right before the chart section; and read back, each
// group that cannot be added passed over with its accounts, so the groups
// after it read their own, also for counts no document should hold.
#include <gtest/gtest.h>

#include <zortest/comma_locale.h>
#include <zortest/temp_dir.h>

#include <string>
#include <vector>

#include "CZorMATGroups.h"
#include "MatGroupsSection.h"
#include "PrefsDocument.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CXMLArchive.h"

namespace {

// The G1/G2 example, as the writer writes it.
constexpr char kG1G2[] =
    "<GroupsCount>2</GroupsCount><Group1>G1</Group1><AccountsCount0>2</AccountsCount0>"
    "<Account0>a1</Account0><Percent0>0.50</Percent0><Account1>a2</Account1><Percent1>1.00</Percent1>"
    "<Group2>G2</Group2><AccountsCount1>1</AccountsCount1><Account2>a3</Account2><Percent2>0.25</Percent2>";

// Writes group collections into a whole preferences document and reads sections back into new
// collections, comparing the section's text in one direction and a short summary of groups and
// accounts in the other. The helpers are static and pass everything through their arguments; what
// they share is the registry in the temporary directory, where a limit set for one collection
// stays for the next ones until it is deleted. Reading also fills a list of events that the caller
// supplies, and the import test checks its order.
class GroupSection : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  }
  // The fixture holds no collection: those of a test sit in its local smart pointers and are gone
  // before this runs.
  void TearDown() override { CoUninitialize(); }
  // A max of 0 leaves the setting as it is and does not ask for a limit of zero. Any other value
  // is written before the collection is made, so that the new collection takes it up.
  static TZorPtr<CZorMATGroups> NewGroups(DWORD max = 0) {
    if (max) {
      CZorRegistry reg;
      reg.Open();
      reg.SetDWORD("MaxGroupAccts", max);
    }
    CComObject<CZorMATGroups>* made = nullptr;
    EXPECT_EQ(CComObject<CZorMATGroups>::CreateInstance(&made), S_OK);
    return TZorPtr<CZorMATGroups>(made);
  }
  // The whole preferences document, as a save writes it.
  static std::string Written(CZorMATGroups* groups) {
    // The data stays at its defaults and only the groups are put into the context, so the
    // documents of two tests differ in their group section alone. The groups may be null.
    PrefsData data;
    PrefsDocContext context;
    context.groups = groups;
    CExtensibleMarkupLanguageDocument doc;
    WritePrefsDocument(doc, data, context);
    return doc.Render();
  }
  static std::string Section(const std::string& document) {
    const size_t from = document.find("<MatGroups>"), to = document.find("</MatGroups>");
    // No section gives this text, so a missing tag cannot pass for an empty section, which comes
    // back as an empty string.
    if (from == std::string::npos || to == std::string::npos) return "?";
    // 11 is the length of the opening tag. In "<MatGroups></MatGroups>" the end tag starts 11
    // after the opening one, which leaves a length of 0.
    return document.substr(from + 11, to - from - 11);
  }
  // Reads a section into the groups; importUser null for the user's own.
  static void Read(const std::string& section, CZorMATGroups& groups, MatGroupEvents& events,
                   const char* importUser = nullptr) {
    const std::string text = "<CZorPrefs><MatGroups>" + section + "</MatGroups></CZorPrefs>";
    CExtensibleMarkupLanguageDocument doc;
    // A text that does not parse ends only this helper; the caller goes on with its groups
    // unchanged.
    ASSERT_TRUE(doc.Parse(text.data(), text.size()));
    CXMLArchive ar;
    // CZorPrefs is looked up as a child of what GetRootElement returns, and the archive then finds
    // the section by name inside it.
    ar.ReadFrom(doc.GetRootElement().FindChild("CZorPrefs"));
    SerializeMatGroups(ar, "MatGroups", importUser, &groups, events);
  }
  // "name[account:percent,...]" for each group, in order.
  static std::vector<std::string> Contents(CZorMATGroups& groups) {
    std::vector<std::string> out;
    for (const TZorPtr<CZorMATGroup>& g : groups.Groups()) {
      std::string text = ZorUtf8FromWide(g->Name()) + "[";
      for (const TZorPtr<CZorMATAccount>& a : g->Accounts()) {
        char percent[16];
        // Three significant digits without trailing zeros: 0.5 gives "0.5", 1.0 gives "1" and 0.25
        // gives "0.25".
        std::snprintf(percent, sizeof percent, "%.3g", a->Percent());
        // The text still ends in the bracket before the first account, so the comma comes only
        // from the second on.
        text += (text.back() == '[' ? "" : ",") + ZorUtf8FromWide(a->Name()) + ":" + percent;
      }
      out.push_back(text + "]");
    }
    return out;
  }
  // The two groups to be written stand second and fourth, each behind one that is left out, so a
  // writer that numbered by position in the collection would get Group2 and Group4 instead of
  // Group1 and Group2.
  static void Fill(CZorMATGroups& groups) {
    groups.Add(L"AllAccounts")->AddAccount(L"a1", 1.0);
    TZorPtr<CZorMATGroup> g1 = groups.Add(L"G1");
    g1->AddAccount(L"a1", 0.5);
    g1->AddAccount(L"a2", 1.0);
    groups.Add(L"*U:G9")->AddAccount(L"a9", 1.0);
    groups.Add(L"G2")->AddAccount(L"a3", 0.25);
  }

  zortest::TempDir dir;
};

TEST_F(GroupSection, TheUsersOwnGroupsAreWrittenNumberedBeforeTheChartSectionInAnyLocale) {
  TZorPtr<CZorMATGroups> groups = NewGroups();
  Fill(*groups);
  // Has to be alive while the document is written: a number formatted by this locale would come
  // out as 0,50.
  zortest::CommaLocale comma;
  const std::string document = Written(groups);
  // Groups are numbered from 1 but their account counts from 0, and the account numbers run on
  // across groups: G1 uses 0 and 1, so the one account of G2 is Account2.
  EXPECT_EQ(Section(document), kG1G2) << "the built-in and the imported group are left out";
  EXPECT_NE(document.find("</MatGroups><Chart>"), std::string::npos) << document;
}

TEST_F(GroupSection, WithNoGroupOfItsOwnToWriteTheSectionIsEmptyWithItsEndTag) {
  TZorPtr<CZorMATGroups> none = NewGroups(), others = NewGroups();
  others->Add(L"AllAccounts");
  others->Add(L"*bob:Core");
  // A null collection, an empty one and one with nothing but groups that are left out must all
  // give the same text, without even a GroupsCount of 0. The casts give the list a single element
  // type.
  for (CZorMATGroups* groups : {static_cast<CZorMATGroups*>(nullptr), static_cast<CZorMATGroups*>(none),
                                static_cast<CZorMATGroups*>(others)}) {
    const std::string document = Written(groups);
    EXPECT_NE(document.find("<MatGroups></MatGroups><Chart>"), std::string::npos) << document;
  }
}

TEST_F(GroupSection, AGroupWithMoreAccountsThanTheLimitWritesTheFirstOfThemAndThatCount) {
  TZorPtr<CZorMATGroups> groups = NewGroups(2);
  TZorPtr<CZorMATGroup> big = groups->Add(L"Big");
  for (const wchar_t* a : {L"a1", L"a2", L"a3"}) big->AddAccount(a, 1.0);
  groups->Add(L"Next")->AddAccount(L"b1", 0.5);
  // The dropped a3 leaves no gap in the numbers: b1 follows as Account2. The count has to match
  // the accounts written, or a reader would take b1 for an account of Big.
  EXPECT_EQ(Section(Written(groups)),
            "<GroupsCount>2</GroupsCount><Group1>Big</Group1><AccountsCount0>2</AccountsCount0>"
            "<Account0>a1</Account0><Percent0>1.00</Percent0><Account1>a2</Account1><Percent1>1.00</Percent1>"
            "<Group2>Next</Group2><AccountsCount1>1</AccountsCount1><Account2>b1</Account2><Percent2>0.50</Percent2>");
}

// Account numbers run through the whole section, so a group that is passed over must still move
// the number on by its count. Big claims 3 accounts with a limit of 2 and is left out whole, not
// cut short; Small then starts at Account3. The refused second G, AllAccounts and the unnamed
// group use up their numbers in the same way.
TEST_F(GroupSection, ReadingAddsEachGroupAndAccountAndPassesOverWhatCannotBeAddedInStep) {
  // A percent counts only above 0 and up to 1. In group P the values 0, -0.5, 1.5 and x and the
  // missing Percent4 all become 1, while 0.01 is kept. An empty account is skipped with its
  // number, so k still gets Percent1.
  const struct {
    const char* what;
    DWORD max;  // 0: the default
    // Counts are claims to be checked against what is there. H is over the default limit of 100
    // and is passed over, a count of -3 gives N no accounts, and C claims 50 but gets the one that
    // exists. Without a GroupsCount nothing is read, even though Group1 is present.
    std::string section;
    std::vector<std::string> groups;
  } cases[] = {
      {"the example", 0, kG1G2, {"G1[a1:0.5,a2:1]", "G2[a3:0.25]"}},
      {"percents outside (0, 1] and texts that are no number", 0,
       "<GroupsCount>1</GroupsCount><Group1>P</Group1><AccountsCount0>7</AccountsCount0>"
       "<Account0>z</Account0><Percent0>0</Percent0><Account1>n</Account1><Percent1>-0.5</Percent1>"
       "<Account2>o</Account2><Percent2>1.5</Percent2><Account3>x</Account3><Percent3>x</Percent3>"
       "<Account4>m</Account4><Account5>e</Account5><Percent5>1</Percent5>"
       "<Account6>s</Account6><Percent6>0.01</Percent6>",
       {"P[z:1,n:1,o:1,x:1,m:1,e:1,s:0.01]"}},
      {"an empty account", 0,
       "<GroupsCount>1</GroupsCount><Group1>E</Group1><AccountsCount0>2</AccountsCount0>"
       "<Account0></Account0><Percent0>0.5</Percent0><Account1>k</Account1><Percent1>0.5</Percent1>",
       {"E[k:0.5]"}},
      {"a name twice, the built-in name and an empty one", 0,
       "<GroupsCount>4</GroupsCount><Group1>G</Group1><AccountsCount0>1</AccountsCount0>"
       "<Account0>g</Account0><Percent0>1</Percent0><Group2>G</Group2><AccountsCount1>1</AccountsCount1>"
       "<Account1>dup</Account1><Percent1>1</Percent1><Group3>AllAccounts</Group3><AccountsCount2>1</AccountsCount2>"
       "<Account2>all</Account2><Percent2>1</Percent2><Group4></Group4><AccountsCount3>1</AccountsCount3>"
       "<Account3>none</Account3><Percent3>1</Percent3>",
       {"G[g:1]"}},
      {"more accounts than a group may hold, then a group that reads its own", 2,
       "<GroupsCount>2</GroupsCount><Group1>Big</Group1><AccountsCount0>3</AccountsCount0>"
       "<Account0>a</Account0><Account1>b</Account1><Account2>c</Account2>"
       "<Group2>Small</Group2><AccountsCount1>2</AccountsCount1>"
       "<Account3>d</Account3><Percent3>0.5</Percent3><Account4>e</Account4><Percent4>0.5</Percent4>",
       {"Small[d:0.5,e:0.5]"}},
      {"exactly the limit", 2,
       "<GroupsCount>1</GroupsCount><Group1>Two</Group1><AccountsCount0>2</AccountsCount0>"
       "<Account0>a</Account0><Account1>b</Account1>",
       {"Two[a:1,b:1]"}},
      {"counts no document should hold", 0,
       "<GroupsCount>2147483647</GroupsCount><Group1>H</Group1><AccountsCount0>2147483647</AccountsCount0>"
       "<Group2>N</Group2><AccountsCount1>-3</AccountsCount1><Account0>n</Account0>",
       {"N[]"}},
      {"accounts claimed but not there", 0,
       "<GroupsCount>1</GroupsCount><Group1>C</Group1><AccountsCount0>50</AccountsCount0><Account0>c</Account0>",
       {"C[c:1]"}},
      {"no count", 0, "<Group1>G1</Group1><AccountsCount0>0</AccountsCount0>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // A limit written for an earlier row is still in the registry, and a row with max 0 would
      // not overwrite it. Deleting it has to come before NewGroups.
      CZorRegistry reg;
      reg.Open();
      reg.DeleteValue("MaxGroupAccts");
    }
    TZorPtr<CZorMATGroups> groups = NewGroups(c.max);
    MatGroupEvents events;
    Read(c.section, *groups, events);
    EXPECT_EQ(Contents(*groups), c.groups);
  }
}

TEST_F(GroupSection, AnotherUsersGroupsComeInUnderImportedNamesOnceAndAreNotWrittenBack) {
  TZorPtr<CZorMATGroups> groups = NewGroups();
  // Has the same name as a group in the imported section. The two stay apart because the imported
  // one becomes "*U:G1", and the user's own keeps its account.
  groups->Add(L"G1")->AddAccount(L"own", 1.0);
  MatGroupEvents events;
  Read(kG1G2, *groups, events, "U");
  EXPECT_EQ(Contents(*groups), (std::vector<std::string>{"G1[own:1]", "*U:G1[a1:0.5,a2:1]", "*U:G2[a3:0.25]"}));
  // Two groups and three accounts added make five, and the percents 0.50 and 0.25 add one each; an
  // account at 1.00 has no percent event.
  ASSERT_EQ(events.List().size(), 7u);
  EXPECT_EQ(events.List()[0].dispid, DISPID_ComMgr_OnMATGroupsGroupAdded);
  EXPECT_EQ(events.List()[0].group, L"*U:G1");
  // The percent is announced before the account it belongs to.
  EXPECT_EQ(events.List()[1].dispid, DISPID_ComMgr_OnMATAccountPercentSet);
  EXPECT_EQ(events.List()[2].dispid, DISPID_ComMgr_OnMATGroupAccountAdded);

  // A separate list, so that the events of the first import cannot hide whether the second one
  // added any.
  MatGroupEvents again;
  Read(kG1G2, *groups, again, "U");
  EXPECT_TRUE(again.Empty()) << "imported once";
  EXPECT_EQ(Contents(*groups).size(), 3u);
  // The collection holds three groups, but only the user's own is counted and numbered.
  EXPECT_EQ(Section(Written(groups)),
            "<GroupsCount>1</GroupsCount><Group1>G1</Group1><AccountsCount0>1</AccountsCount0>"
            "<Account0>own</Account0><Percent0>1.00</Percent0>");
}

}  // namespace
