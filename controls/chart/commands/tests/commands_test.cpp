// The chart's id tables and counters, and its command lists: texts by id,
// history error texts, style numbers, line names, the id-name registry,
// run-time classes, copies and sorting.
#include <gtest/gtest.h>

#include "CChartCommands.h"
#include "CChartIDMgr.h"
#include "CChartResourceMgr.h"
#include "ChartCommandIDs.h"

namespace {

// Checks a sample of rows against literal ids, so renumbering a constant in ChartCommandIDs.h does
// not move the expectation with it. Among the ids without a row are 17432, 17601 and 17613, which
// are live command ids: an empty text does not mean that an id is unused.
TEST(ChartResources, EveryRowHasItsTextAndOtherIdsNone) {
  EXPECT_EQ(CChartResourceMgr::GetCount(), 119u);
  const struct {
    int id;
    const char* text;
  } rows[] = {{0, "Candle Stick"},        {503, "Volume Chart"},        {17412, ".chart"},
              {17413, "ZOR Chart files (*.chart)|*.chart||"},           {17414, "Default"},
              {17415, "Default"},         {17427, "Template"},          {17433, "Remove Object"},
              {17455, "60 Min"},          {17478, "4 Hours"},           {17554, "24 Months"},
              {17578, "Tick Trade"},      {17612, "Draw Horiz Line"},   {17631, "Standard Bar"},
              {17649, "Use Series Up/Down Color"},                      {17673, "Line Width"},
              {17675, "Data receiver is gone"},
              // No row: an empty text.
              {17601, ""}, {17432, ""}, {17613, ""}, {17416, ""}, {17674, ""}, {-1, ""}, {504, ""}};
  for (const auto& r : rows) EXPECT_EQ(CChartResourceMgr::ToStr(r.id), r.text) << r.id;
}

TEST(ChartResources, HistoryErrorsHaveTheirTextsAndAnyOtherIsAGeneralError) {
  const struct {
    int error;
    const char* text;
  } rows[] = {{1, "Cannot connect to server"},
              {2, "Request for data timed out"},
              {7, "Error parsing data In the client"},
              {11, "Server is currently under maintainance"},
              {15, "Server has no request for data"},
              {17, "Error formatting data in the server"},
              {0, "General error"},
              {8, "General error"},
              {10, "General error"},
              {18, "General error"},
              {21, "General error"},
              {-1, "General error"}};
  // The cast lets the loop pass numbers such as -1 as an error, so the fallback text is tested as
  // well as the named errors.
  for (const auto& r : rows)
    EXPECT_EQ(CChartResourceMgr::ToStr(static_cast<enumHistErrorType>(r.error), 0), r.text) << r.error;
}

// Style numbers and command ids run in different orders, so neither can be had from the other by
// adding an offset: Renko is style 2 with command 17625, while Candle Volume is style 7 with
// command 17620.
TEST(ChartIDs, StylesMapToTheirNumbersAndCommandIds) {
  const struct {
    const char* name;
    LONG style;
    int command;
  } styles[] = {{"Standard", 0, 17619},         {"Point & Figure", 1, 17624},   {"Renko", 2, 17625},
                {"Kagi", 3, 17623},             {"Three Line Break", 4, 17626}, {"Equivolume", 5, 17621},
                {"Equivolume Shadow", 6, 17622}, {"Candle Volume", 7, 17620}};
  for (const auto& s : styles) {
    EXPECT_EQ(CChartIDMgr::GetIDChartStyle(s.name), s.style) << s.name;
    EXPECT_EQ(CChartIDMgr::GetStyleCommandID(s.style), s.command) << s.name;
  }
  // Style 0 is also the answer for "Standard", so a caller cannot tell an unknown name from that
  // style. The opposite lookup does report a miss, with -1, here just past the last style (8) and
  // just before the first (-1).
  EXPECT_EQ(CChartIDMgr::GetIDChartStyle("Heikin"), 0) << "unknown names read as style 0";
  EXPECT_EQ(CChartIDMgr::GetStyleCommandID(8), -1);
  EXPECT_EQ(CChartIDMgr::GetStyleCommandID(-1), -1);
  EXPECT_TRUE(CChartIDMgr::IsChartStyleKagi(3));
  EXPECT_FALSE(CChartIDMgr::IsChartStyleKagi(2));
  EXPECT_TRUE(CChartIDMgr::IsChartStyleCandleVolume(7));
}

// The counters are the process's; each test case runs as its own process.
TEST(ChartIDs, CountersStartWhereTheyShouldAndLineNamesFollowTheSetters) {
  // The first id handed out is the start value itself. From 13056 up to the first template id,
  // 13312, there is room for 256 indicator ids.
  EXPECT_EQ(CChartIDMgr::GetNextMenuIndicatorID(), 13056);
  EXPECT_EQ(CChartIDMgr::GetNextMenuIndicatorID(), 13057);
  EXPECT_EQ(CChartIDMgr::GetNextChartPropertiesID(), 13312);
  EXPECT_EQ(CChartIDMgr::GetNextTrendLineName(), "Trend line 0001");
  EXPECT_EQ(CChartIDMgr::GetNextHorizLineName(), "Horiz line 0001");
  // Each kind of line counts for itself: taking a second horizontal name leaves the speed and Gann
  // lines to start at 0001.
  EXPECT_EQ(CChartIDMgr::GetNextHorizLineName(), "Horiz line 0002");
  EXPECT_EQ(CChartIDMgr::GetNextSpeedLineName(), "Speed line 0001");
  EXPECT_EQ(CChartIDMgr::GetNextGannLineName(), "Gann line 0001");
  // The setter takes the last number used, not the next one: after 7 the name carries 0008.
  CChartIDMgr::SetNextTrendLineID(7);
  EXPECT_EQ(CChartIDMgr::GetNextTrendLineName(), "Trend line 0008");
  CChartIDMgr::SetNextSpeedLineID(9999);
  EXPECT_EQ(CChartIDMgr::GetNextSpeedLineName(), "Speed line 10000") << "five digits past 9999";
  // The Gann name above already took number 1. Storing 0 makes 1 come out again, so a setter can
  // bring back numbers that were handed out before.
  CChartIDMgr::SetNextGannLineID(0);
  EXPECT_EQ(CChartIDMgr::GetNextGannLineID(), 1);
}

TEST(ChartIDs, AnIdKeepsItsFirstNameAndANameItsLatestId) {
  CChartIDMgr::Add(17619, "Candle Stick");
  CChartIDMgr::Add(17619, "Standard");
  std::string name;
  ASSERT_TRUE(CChartIDMgr::GetName(17619, &name));
  EXPECT_EQ(name, "Candle Stick");
  int id = 0;
  EXPECT_FALSE(CChartIDMgr::GetID("Standard", &id)) << "the second pair was not taken";
  // A new id may come under a name that is already known. The name then leads to 17624 and no
  // longer to 17619, so looking up a name and then its id need not give back the id one started
  // from.
  CChartIDMgr::Add(17624, "Candle Stick");
  ASSERT_TRUE(CChartIDMgr::GetID("Candle Stick", &id));
  EXPECT_EQ(id, 17624);
  // The out pointer may be null when the caller only asks whether the id is registered.
  EXPECT_TRUE(CChartIDMgr::GetName(17624, nullptr));
  EXPECT_FALSE(CChartIDMgr::GetName(17625, &name));
}

TEST(ChartCommands, ListsFindTheFirstOfAnIdMakeRemoveObjectCommandsAndSortByBytes) {
  CChartCommands list(nullptr);
  CMatPtr<CChartCommand> found(nullptr);
  // The caller gives only an id and a text, and the list picks the class from the id: 17433 yields
  // the remove-object command, whereas 17434 below yields the plain one.
  list.AddCommand(17433, "Remove Object", &found);
  ASSERT_TRUE(found.GetPtr());
  EXPECT_STREQ(found->GetRuntimeClass()->m_lpszClassName, "CChartCommandRemoveObject");
  EXPECT_TRUE(found->IsKindOf(RUNTIME_CLASS(CChartCommand)));
  list.AddCommand(chart_cmd::kSeparator, "", nullptr);
  list.AddCommand(17434, "first", nullptr);
  // `found` still holds the Remove Object command here, so reading "first" also shows that the out
  // pointer was replaced.
  list.AddCommand(17434, "second", &found);
  EXPECT_EQ(found->GetName(), "first") << "out gets the list's first command of the id";
  EXPECT_STREQ(found->GetRuntimeClass()->m_lpszClassName, "CChartCommand");
  // A failed lookup leaves the caller's pointer as it was. Code that reuses a pointer has to test
  // the result, since the pointer may still hold an earlier command.
  CMatPtr<CChartCommand> untouched(new CChartCommand(1, "keep"));
  EXPECT_FALSE(list.GetCommand(99999, &untouched));
  EXPECT_EQ(untouched->GetName(), "keep");

  CChartCommands indicators(nullptr);
  // All three commands share id 13056, so only their names can order them, and sorting must not
  // merge them.
  for (const char* name : {"MACD", "Bollinger Bands", "accumulation"})
    indicators.AddCommand(CMatPtr<CChartCommand>(new CChartCommandAddIndicator(13056, 3, name)));
  indicators.Sort();
  std::vector<std::string> names;
  for (const auto& c : indicators.GetOrder()) names.push_back(c->GetName());
  // Byte order puts capitals before small letters: B is 0x42, M is 0x4D and a is 0x61, so
  // "accumulation" comes last.
  EXPECT_EQ(names, (std::vector<std::string>{"Bollinger Bands", "MACD", "accumulation"}));
  EXPECT_STREQ(indicators.GetOrder()[0]->GetRuntimeClass()->m_lpszClassName, "CChartCommandAddIndicator");
}

TEST(ChartCommands, CopiesTakeIdNameAndExecutorOnly) {
  CChartCommand a(17629, "Refresh Data");
  CChartCommand b(a);
  EXPECT_EQ(b.GetID(), 17629);
  EXPECT_EQ(b.GetName(), "Refresh Data");
  CChartCommand c;
  // A command made without arguments has id -1, which the assignment below then overwrites.
  EXPECT_EQ(c.GetID(), -1);
  EXPECT_EQ(c.GetCommandExecutor(), nullptr);
  c = a;
  EXPECT_EQ(c.GetName(), "Refresh Data");
}

}  // namespace
