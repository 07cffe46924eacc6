// The template commands through their dialogs, answered by a script,
// against a chart folder and preferences of the test's own: what each name
// typed allows, what Open, Save As and Remove do to the collection and the
// preferences, and pictures of the dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <zortest/dialog_script.h>
#include <zortest/snapshot.h>

#include "CChartPropertiesCollMgr.h"
#include "ui/afxcmn.h"
#include "../../doc/tests/chart_doc_fixture.h"

namespace {

using namespace chart_doc_test;

// Gives the tests a document for IBM with the templates Zeta and Alpha beside Default, and helpers
// that reach the open dialog's controls by id: 229 the name box, 230 the list, 231 the message
// line. The numbers repeat the constants of the dialog's source, where they are private to it, so
// both must change together.
class TemplateDialogs : public ChartDocTest {
 protected:
  void SetUp() override {
    ChartDocTest::SetUp();
    doc = MakeDoc();
    doc->SetSymbol("IBM", nullptr);
    // Added out of order on purpose, so that a sorted list in the dialog proves the sorting.
    for (const char* name : {"Zeta", "Alpha"}) AddTemplate(*doc, name);
    doc->GetIteratorCommandsTemplates();  // the Template menu builds the list
  }
  void TearDown() override {
    // The document goes first, while what the base fixture set up still stands.
    doc.reset();
    ChartDocTest::TearDown();
  }
  static std::string Text(HWND dialog, int id) { return ZorGetWindowText(zorui::Find(dialog, id)); }
  static void Type(HWND dialog, const std::string& text) { SetWindowText(zorui::Find(dialog, 229), text.c_str()); }
  static bool OkEnabled(HWND dialog) { return IsWindowEnabled(zorui::Find(dialog, IDOK)) != FALSE; }
  static std::vector<std::string> ListNames(HWND dialog) {
    // The cast needs FromHandle to return the dialog's own list object; GetItemText is then read
    // from it directly.
    CListCtrl* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(zorui::Find(dialog, 230)));
    std::vector<std::string> names;
    for (int i = 0; i < list->GetItemCount(); ++i) names.push_back(list->GetItemText(i, 0));
    return names;
  }
  // Adds the row to the selection without clearing the others, so repeated calls build a multiple
  // selection. A name not in the list selects nothing.
  static void Select(HWND dialog, const std::string& name) {
    CListCtrl* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(zorui::Find(dialog, 230)));
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemText(i, 0) == name) list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  }
  // A file that cannot be opened reads as an empty string, so a test that needs the file must also
  // check that the text is not empty.
  std::string FileText(const std::string& name) {
    std::ifstream in(ChartFile(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::unique_ptr<StringDataDoc> doc;
};

TEST_F(TemplateDialogs, SaveAsChecksTheNameAndSavesUnderANewOne) {
  // The script answers the dialog while ExecuteCommand below is still running, so its checks come
  // before those written after the command.
  zortest::DialogScript script([&](HWND dialog) {
    EXPECT_EQ(ZorGetWindowText(dialog), "Save Template");
    EXPECT_EQ(Text(dialog, IDOK), "Save");
    EXPECT_EQ(ListNames(dialog), (std::vector<std::string>{"Alpha", "Default", "Zeta"})) << "sorted";
    // The cases run in order in one dialog. "|:" holds two refused characters and shows that one
    // is reported, and "Mine" must stay last because it is the name in the box when OK is clicked.
    const struct {
      const char* name;
      const char* message;
    } cases[] = {{"a|b", "| is not allowed"}, {"a:b", ": is not allowed"}, {"a;b", "; is not allowed"},
                 {"a,b", ", is not allowed"}, {"a^b", "^ is not allowed"}, {"|:", "| is not allowed"},
                 {"", ""},                    {"Mine", ""}};
    for (const auto& c : cases) {
      Type(dialog, c.name);
      EXPECT_EQ(Text(dialog, 231), c.message) << c.name;
      // OK is enabled exactly when the message is empty.
      EXPECT_EQ(OkEnabled(dialog), *c.message == 0) << c.name;
    }
    EXPECT_TRUE(zortest::Snapshot(dialog, "chart_template_save_as"));
    EXPECT_TRUE(zortest::ClickItem(dialog, IDOK));
  });
  doc->ExecuteCommand(17444, nullptr);
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Mine");
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(CChartPropertiesCollMgr::IsNameUsed("Mine"));
}

TEST_F(TemplateDialogs, SaveAsOntoAnotherTemplateTakesItsPlaceAndAnEmptyNameDoesNothing) {
  // The same marker text goes into the preferences and the chart file, so that the replacing of
  // either can be told.
  prefs->chartTemplates["Zeta"] = "the other look";
  std::ofstream(ChartFile("Zeta")) << "the other look";
  prefs->savedChartTemplates.clear();
  std::string typed = "Zeta";
  // The script captures typed by reference, so the second command below answers with the new
  // value.
  zortest::DialogScript script([&](HWND dialog) {
    Type(dialog, typed);
    EXPECT_TRUE(zortest::ClickItem(dialog, IDOK));
  });
  // Drops the calls recorded so far, leaving only the command's own for the check of SaveFile.
  Calls();
  doc->ExecuteCommand(17444, nullptr);
  EXPECT_EQ(Of(Calls(), "SaveFile"), Lines{ChartFile("Zeta")});
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Zeta");
  EXPECT_FALSE(CChartPropertiesCollMgr::IsNameUsed("Zeta")) << "the other went from the collection";
  EXPECT_EQ(prefs->removedChartTemplates, Lines{"Zeta"}) << "and from the preferences";
  EXPECT_EQ(prefs->savedChartTemplates, Lines{"Zeta"}) << "then this chart's look went in under its name";
  // rfind with position 0 tests for a prefix: the stored look must begin with the chart's markup.
  EXPECT_EQ(prefs->chartTemplates["Zeta"].rfind("<ZORChart", 0), 0u) << prefs->chartTemplates["Zeta"];
  EXPECT_NE(FileText("Zeta"), "the other look") << "the chart file replaced";
  // The inequality above would also hold for a missing or empty file, so the content is checked as
  // well.
  EXPECT_FALSE(FileText("Zeta").empty());
  // The dialog accepts an empty name and closes with OK; it is the command that then saves
  // nothing, keeping the chart's name and the preferences.
  typed = "";
  prefs->removedChartTemplates.clear();
  prefs->savedChartTemplates.clear();
  doc->ExecuteCommand(17444, nullptr);
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Zeta");
  EXPECT_EQ(Of(Calls(), "SaveFile"), Lines{});
  EXPECT_TRUE(prefs->removedChartTemplates.empty() && prefs->savedChartTemplates.empty());
}

TEST_F(TemplateDialogs, OpenLoadsTheChosenOrTypedTemplateAndRefusesAnUnknownName) {
  std::string choose = "Alpha";
  bool type = false;
  zortest::DialogScript script([&](HWND dialog) {
    EXPECT_EQ(ZorGetWindowText(dialog), "Load Template");
    EXPECT_EQ(Text(dialog, IDOK), "Open");
    EXPECT_EQ(Text(dialog, 229), "");
    // An unknown name first turns OK off, so that finding it enabled later is due to the choice
    // that follows.
    Type(dialog, "Nowhere");
    EXPECT_EQ(Text(dialog, 231), "Unknown template");
    EXPECT_FALSE(OkEnabled(dialog));
    if (type) {
      Type(dialog, choose);
    } else {
      // No typing here: selecting the row alone must fill the box and, through the check of the
      // name, enable OK.
      Select(dialog, choose);
      EXPECT_EQ(Text(dialog, 229), choose) << "the chosen row's name in the box";
    }
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_TRUE(zortest::Snapshot(dialog, "chart_template_open"));
    EXPECT_TRUE(zortest::ClickItem(dialog, IDOK));
  });
  doc->ExecuteCommand(17442, nullptr);
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Alpha");
  choose = "Zeta";
  // The second run selects no row, so the id can only come from OnOK's lookup of the typed name.
  type = true;
  doc->ExecuteCommand(17442, nullptr);
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Zeta") << "a known name typed opens it";
}

TEST_F(TemplateDialogs, RemoveNeverTakesTheCurrentTemplateNorDefault) {
  zortest::DialogScript script([&](HWND dialog) {
    EXPECT_EQ(ZorGetWindowText(dialog), "Remove Template");
    EXPECT_FALSE(OkEnabled(dialog));
    // Default is the chart's template here, so its refusal names the current template. Alpha comes
    // last because a removable name must be in the box for OK to be enabled.
    const struct {
      const char* name;
      const char* message;
    } cases[] = {{"Nowhere", "Unknown template"},
                 {"Default", "Cannot remove current template"},
                 {"Alpha", ""}};
    for (const auto& c : cases) {
      Type(dialog, c.name);
      EXPECT_EQ(Text(dialog, 231), c.message) << c.name;
    }
    // With several rows selected the box shows the topmost, Alpha, so OK stays enabled even though
    // Default is selected too. The command must then leave Default alone.
    for (const char* name : {"Alpha", "Default", "Zeta"}) Select(dialog, name);
    EXPECT_TRUE(zortest::Snapshot(dialog, "chart_template_remove"));
    EXPECT_TRUE(zortest::ClickItem(dialog, IDOK));
  });
  // The message expected for Default in the script holds only while Default is the current
  // template.
  ASSERT_EQ(doc->GetChartProperties()->GetName(), "Default");
  // Gives the preferences entries to lose, so that the removal can be seen there too.
  for (const char* name : {"Alpha", "Zeta"}) prefs->chartTemplates[name] = "a look";
  doc->ExecuteCommand(17447, nullptr);
  EXPECT_FALSE(CChartPropertiesCollMgr::IsNameUsed("Alpha"));
  EXPECT_FALSE(CChartPropertiesCollMgr::IsNameUsed("Zeta"));
  EXPECT_TRUE(CChartPropertiesCollMgr::IsNameUsed("Default"));
  // Sorted so that the check does not depend on the order of removal.
  std::sort(prefs->removedChartTemplates.begin(), prefs->removedChartTemplates.end());
  EXPECT_EQ(prefs->removedChartTemplates, (Lines{"Alpha", "Zeta"}));
  EXPECT_EQ(prefs->chartTemplates.count("Alpha") + prefs->chartTemplates.count("Zeta"), 0u);
  EXPECT_EQ(prefs->chartTemplates.count("Default"), 1u) << "Default stays in the preferences";
}

// Save, Load Default and Save As Default ask nothing.
TEST_F(TemplateDialogs, SaveLoadDefaultAndSaveAsDefaultStoreAndLoadWithoutADialog) {
  CMatPtr<CChartProperties> alpha(nullptr), standard(nullptr);
  ASSERT_TRUE(CChartPropertiesCollMgr::GetProperties("Alpha", &alpha));
  ASSERT_TRUE(CChartPropertiesCollMgr::GetDefaultProperties(&standard));
  // Kept now because standard is fetched again at the end, to compare the new Default's id with
  // the old one.
  const int defaultId = standard->GetID();
  const struct {
    int id;
    const char* current;  // the chart's template afterwards
    Lines saved, removed, files;
  } cases[] = {
      {17443, "Alpha", {"Alpha"}, {}, {ChartFile("Alpha")}},                    // Save
      {17446, "Default", {}, {}, {}},                                           // Load Default
      {17445, "Default", {"Default"}, {"Default"}, {ChartFile("Default")}},     // Save As Default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts again from Alpha, since the one before may have left the chart on Default.
    // The records are cleared after the load, so that only the command's own effects are counted.
    doc->PropertiesLoad(alpha->GetID());
    prefs->savedChartTemplates.clear();
    prefs->removedChartTemplates.clear();
    Calls();
    doc->ExecuteCommand(c.id, nullptr);
    EXPECT_EQ(doc->GetChartProperties()->GetName(), c.current);
    EXPECT_EQ(prefs->savedChartTemplates, c.saved);
    EXPECT_EQ(prefs->removedChartTemplates, c.removed);
    EXPECT_EQ(Of(Calls(), "SaveFile"), c.files);
    // Load Default saves nothing, so this loop has no turn for it.
    for (const std::string& name : c.saved)
      EXPECT_EQ(prefs->chartTemplates[name].rfind("<ZORChart", 0), 0u) << prefs->chartTemplates[name];
  }
  // Save As Default made a new Default of Alpha's look, in Alpha's span.
  ASSERT_TRUE(CChartPropertiesCollMgr::GetDefaultProperties(&standard));
  // A different id shows that the old Default was replaced by a new template, not changed in
  // place.
  EXPECT_NE(standard->GetID(), defaultId);
  EXPECT_TRUE(CChartPropertiesCollMgr::IsNameUsed("Alpha"));
  EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace
