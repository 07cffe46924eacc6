// The document's command lists: what each holds (ids, texts, executors),
// when each is built, running commands by id, the remove-object command's
// name and the enumerated styles and indicators.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <zortest/document_prefs.h>
#include <zortest/fake_settings.h>

#include "CChartDoc.h"
#include "CChartIDMgr.h"
#include "CChartResourceMgr.h"
#include "ChartCommandIDs.h"
#include "ui/driver.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBalloonHelp.h"
#include "zorcommon/CBrandedResources.h"
#include "zortest/control_host.h"

namespace {

using Ids = std::vector<int>;

// A click closes a balloon. Tests compare the text now showing, so one left open could be taken
// for the result of a later step.
void CloseBalloon() {
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
}

// Takes the iterator by value, so the caller's copy still stands at the start and can be walked
// again.
Ids IdsOf(CChartDoc::CommandIterator it) {
  Ids ids;
  while (it.HasNext()) ids.push_back((*it.Next())->GetID());
  return ids;
}

class DocCommands : public testing::Test, public zortest::DocumentPrefs {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InstallPrefs());
    doc = std::make_unique<CChartDoc>();
  }
  // The document goes while the preferences are still installed, since it may use them until its
  // end.
  void TearDown() override {
    CloseBalloon();
    doc.reset();
    EndPrefs();
  }
  std::unique_ptr<CChartDoc> doc;
};

TEST_F(DocCommands, EachListHoldsItsIdsInMenuOrderWithTheirTextsAndExecutors) {
  // The context list needs no builder call here, because asking for its iterator builds it.
  doc->InitializeCommandsIntervals();
  doc->InitializeCommandsProperties();
  const std::map<std::string, std::pair<CChartDoc::CommandIterator, Ids>> lists = {
      {"ContextMain",
       {doc->GetIteratorCommandsContextMain(),
        {17431, 17432, 2048, 17433, 17434, 2048, 17436, 17438, 17437, 2048, 17435, 2048, 17439, 2048, 17440}}},
      {"Intervals", {doc->GetIteratorCommandsInterval(), {17575, 17449, 17476, 17499, 17526, 17548}}},
      {"MinPeriods", {doc->GetIteratorCommandsMinPeriods(), {17450, 17451, 17452, 17453, 17454, 17455}}},
      {"HourPeriods", {doc->GetIteratorCommandsHourPeriods(), {17477, 17478}}},
      {"DayPeriods", {doc->GetIteratorCommandsDayPeriods(), {17500, 17501, 17502, 17503, 17504, 17505}}},
      {"WeekPeriods", {doc->GetIteratorCommandsWeekPeriods(), {17527}}},
      {"MonthPeriods", {doc->GetIteratorCommandsMonthPeriods(), {17549, 17550, 17551, 17552, 17553, 17554}}},
      {"Templates", {doc->GetIteratorCommandsTemplates(), {17442, 17443, 17444, 2048, 17446, 17445, 2048, 17447}}},
      {"Drawing", {doc->GetIteratorCommandsDrawing(), {17610, 17611, 17612, 17613, 17614, 17615, 17616, 17617}}},
      {"ChartAction", {doc->GetIteratorCommandsChartAction(), {17628, 17629}}},
      {"BarStyle", {doc->GetIteratorCommandsBarStyle(), {17630, 17631}}},
  };
  // Places of submenus have no executor, nor separators; every other
  // command runs its own executor, but Hour and 1 Hour, which run one.
  const std::set<int> placesOnly = {17431, 17432, 17439, 2048};
  // Each executor met so far with its command's id. It is kept across all the lists, so a command
  // is compared with those of other lists as well as its own.
  std::vector<std::pair<CChartCommandExecutor, int>> executors;
  for (const auto& [name, list] : lists) {
    SCOPED_TRACE(name);
    EXPECT_EQ(IdsOf(list.first), list.second);
    CChartDoc::CommandIterator it = list.first;
    while (it.HasNext()) {
      const CMatPtr<CChartCommand>& c = *it.Next();
      const int id = c->GetID();
      // A separator, id 2048, has an empty name; any other command is named by the resource text
      // with its own id.
      EXPECT_EQ(c->GetName(), id == 2048 ? "" : CChartResourceMgr::ToStr(id)) << id;
      if (placesOnly.count(id) != 0) {
        EXPECT_EQ(c->GetCommandExecutor(), nullptr) << id;
        continue;
      }
      ASSERT_NE(c->GetCommandExecutor(), nullptr) << id;
      for (const auto& [executor, owner] : executors) {
        if (executor == c->GetCommandExecutor()) {
          // The map is walked in key order, so "HourPeriods" comes before "Intervals" and 17477 is
          // met before 17476. Both orders are accepted, so renaming a list cannot break the check.
          EXPECT_TRUE((owner == 17476 && id == 17477) || (owner == 17477 && id == 17476)) << id << " shares with " << owner;
        }
      }
      executors.emplace_back(c->GetCommandExecutor(), id);
    }
  }
  CMatPtr<CChartCommand> remove(nullptr);
  ASSERT_TRUE(doc->GetCommand(17433, &remove));
  EXPECT_STREQ(remove->GetRuntimeClass()->m_lpszClassName, "CChartCommandRemoveObject");
  // These four checks sit at the edges of the drawing commands: 17616 starts a line but 17617, the
  // last of the list, does not, and 17611 stops one but 17610, the first, does not.
  EXPECT_TRUE(CChartDoc::IsCmdIDStartLineDrawing(17616));
  EXPECT_FALSE(CChartDoc::IsCmdIDStartLineDrawing(17617));
  EXPECT_TRUE(CChartDoc::IsCmdIDStopLineDrawing(17611));
  EXPECT_FALSE(CChartDoc::IsCmdIDStopLineDrawing(17610));
}

// Calls each builder twice to see which lists start afresh. The context list stays at 15 commands
// and the interval list at 6.
TEST_F(DocCommands, OnlyTheContextAndIntervalBuildersEmptyTheirListsFirst) {
  doc->InitializeCommandsContextMain();
  doc->InitializeCommandsContextMain();
  EXPECT_EQ(IdsOf(doc->GetIteratorCommandsContextMain()).size(), 15u);
  doc->InitializeCommandsIntervals();
  doc->InitializeCommandsIntervals();
  EXPECT_EQ(IdsOf(doc->GetIteratorCommandsInterval()).size(), 6u);
  // The minute periods are appended to, so the six ids of the first call become twelve after the
  // second.
  EXPECT_EQ(IdsOf(doc->GetIteratorCommandsMinPeriods()).size(), 12u) << "a second copy, found second";
}

TEST_F(DocCommands, UnknownIdsAreReportedPlacesRunNothingAndLazyListsBuildThemselves) {
  zortest::ControlHost host;
  // An error balloon needs a window to point at. This document has no view, so the host is shown
  // and given the focus to serve as one.
  ShowWindow(host.hwnd, SW_SHOW);
  SetFocus(host.hwnd);
  doc->ExecuteCommand(17431, nullptr);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Command 17431 not implemented")
      << "the context list is built by its menu, not here";
  // With the first balloon closed, the empty text expected below can only mean that the second
  // call showed nothing.
  CloseBalloon();
  // Called for its side effect: asking for the iterator builds the context list, and 17431 can
  // then be found.
  doc->GetIteratorCommandsContextMain();
  doc->ExecuteCommand(17431, nullptr);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "") << "a place of a submenu runs nothing and shows nothing";
  doc->ExecuteCommand(99999, nullptr);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Command 99999 not implemented");
  EXPECT_EQ(CBalloonHelp::ShowingTitle(), CBrandedResources::GetAppName());
  // The balloon for 99999 is left open on purpose. An id that was not found would replace its text
  // with a message holding its own number, so the unchanged text shows that the command was there.
  for (int id : {17610, 17629, 17628}) {
    doc->ExecuteCommand(id, nullptr);
    EXPECT_EQ(CBalloonHelp::ShowingText(), "Command 99999 not implemented") << id << " was found";
  }
}

TEST_F(DocCommands, TheRemoveObjectCommandNamesItsObject) {
  // Modifying a command that does not exist yet must do no harm, and must not create it either.
  doc->ModifyCommand(17433, 503, "XYZ.volume");
  CMatPtr<CChartCommand> command(nullptr);
  EXPECT_FALSE(doc->GetCommand(17433, &command)) << "nothing before the context list is built";
  doc->InitializeCommandsContextMain();
  ASSERT_TRUE(doc->GetCommand(17433, &command));
  auto* remove = dynamic_cast<CChartCommandRemoveObject*>(command.GetPtr());
  ASSERT_TRUE(remove);
  const struct {
    LONG type;
    const char* object;
    const char* name;
  } cases[] = {{503, "XYZ.volume", "Remove Volume Chart [XYZ.volume]"},
               {604, "Trend line 0001", "Remove  [Trend line 0001]"},
               {-1, "anything", "Remove Object"}};
  for (const auto& c : cases) {
    doc->ModifyCommand(17433, c.type, c.object);
    EXPECT_EQ(remove->GetName(), c.name);
  }
  // The last case passed -1 and "anything", yet type and object are still those of the case before
  // it.
  EXPECT_EQ(remove->GetObjectType(), 604) << "-1 only gives back the plain text";
  EXPECT_EQ(remove->GetObjectTypeName(), "Trend line 0001");
  // Aimed at another command, so the name of 17433 must stay as it is.
  doc->ModifyCommand(17434, 503, "X");
  EXPECT_EQ(remove->GetName(), "Remove Object");
}

TEST_F(DocCommands, EnumeratedStylesAndIndicatorsBecomeCommands) {
  const struct {
    LONG style;
    const char* name;
    // Style 9 has no command id. It is still listed, under -1, but has no executor to run.
    int id;
  } styles[] = {{3, "Kagi", 17623}, {0, "Candle Stick", 17619}, {9, "Odd", -1}};
  for (const auto& s : styles) doc->AddCommandChartStyle(s.style, s.name);
  EXPECT_EQ(IdsOf(doc->GetIteratorCommandsStyle()), (Ids{17623, 17619, -1})) << "enumeration order, never sorted";
  CMatPtr<CChartCommand> style(nullptr);
  ASSERT_TRUE(doc->GetCommand(17619, &style));
  EXPECT_EQ(style->GetCommandExecutor(), CChartDoc::GetExecuteFuncChangeChartStyle(0));
  ASSERT_TRUE(doc->GetCommand(-1, &style));
  EXPECT_EQ(style->GetCommandExecutor(), nullptr);
  int id = 0;
  ASSERT_TRUE(CChartIDMgr::GetID("Candle Stick", &id));
  EXPECT_EQ(id, 17619);

  for (const char* name : {"MACD", "Bollinger Bands", "accumulation"}) doc->AddCommandIndicator(4, name);
  doc->InitializeCommandsAddIndicator();  // no control: the list is sorted all the same
  std::vector<std::string> names;
  Ids ids;
  // The commands are walked after sorting, so names and ids are gathered in list order, not in the
  // order they were added.
  CChartDoc::CommandIterator it = doc->GetIteratorCommandsIndicator();
  while (it.HasNext()) {
    const CMatPtr<CChartCommand>& c = *it.Next();
    names.push_back(c->GetName());
    ids.push_back(c->GetID());
    EXPECT_NE(c->GetCommandExecutor(), nullptr);
    EXPECT_STREQ(c->GetRuntimeClass()->m_lpszClassName, "CChartCommandAddIndicator");
  }
  // The order goes by character code, which puts capitals before small letters: "accumulation"
  // comes last although it would be first in a dictionary.
  EXPECT_EQ(names, (std::vector<std::string>{"Bollinger Bands", "MACD", "accumulation"}));
  // Ids are given out as indicators are added, MACD 13056, Bollinger Bands 13057 and accumulation
  // 13058, and move with their commands when the list is sorted. The count is shared by all
  // documents, so these numbers hold only if nothing earlier in the same process has added an
  // indicator.
  EXPECT_EQ(ids, (Ids{13057, 13056, 13058}));
  CChartDoc second;
  second.AddCommandIndicator(4, "RSI");
  EXPECT_EQ(IdsOf(second.GetIteratorCommandsIndicator()), Ids{13059}) << "ids go on across charts";
}

}  // namespace
