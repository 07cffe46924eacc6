// A template's defaults, its entries, clones and the template collection.
#include <gtest/gtest.h>

#include <zortest/chart_control_doc.h>

#include "CChartPropertiesColl.h"

namespace {

using Props = CMatPtr<CChartProperties>;
using Series = CMatPtr<CChartPropertiesSeries>;


// A failed EXPECT does not stop a test, so one run reports every default that differs.
TEST(ChartProperties, ANewTemplateHasTheDefaultLook) {
  zortest::ChartControlDoc doc;
  CChartProperties p(&doc);
  const std::vector<std::pair<uint32_t, uint32_t>> colours = {
      {p.m_ChartBackColor.GetVal(), 0x000000},       {p.m_BackGradientTop.GetVal(), 0x000000},
      {p.m_BackGradientBottom.GetVal(), 0x000000},   {p.m_ChartForeColor.GetVal(), 0xFFFFFF},
      {p.m_DownColor.GetVal(), 0x0000FF},            {p.m_UpColor.GetVal(), 0x32CD32},
      {p.m_Gridcolor.GetVal(), 0x808080},            {p.m_LineColor.GetVal(), 0xFF0000},
      {p.m_HorizontalSeparatorColor.GetVal(), 0xFFFFFF}, {p.m_CandleDownOutlineColor.GetVal(), 0x000000},
      {p.m_CandleUpOutlineColor.GetVal(), 0x000000}, {p.m_ValuePanelColor.GetVal(), 0xFFFFFF},
      {p.m_ValueViewGradientTop.GetVal(), 0xFFFFFF}, {p.m_ValueViewGradientBottom.GetVal(), 0xFFFFFF}};
  // The message gives the position in the list above, counted from 0: colour 4 is the down colour.
  for (size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(colours[i].first, colours[i].second) << "colour " << i;
  const std::vector<std::pair<LONG, LONG>> others = {
      {p.m_UseLineSeriesUpDownColors.GetVal(), 1}, {p.m_DisplayTitles.GetVal(), 1},
      {p.m_DisplayTitleBorder.GetVal(), 0},        {p.m_ShowRecordsForXLabels.GetVal(), 0},
      {p.m_ScaleAlignment.GetVal(), 2},            {p.m_ThreeDStyle.GetVal(), 0},
      {p.m_XGrid.GetVal(), 1},                     {p.m_YGrid.GetVal(), 1},
      {p.m_HorizontalSeparators.GetVal(), 1},      {p.m_DarvasBoxes.GetVal(), 0},
      {p.m_RightDrawingSpacePixels.GetVal(), 10},  {p.m_CrossHairs.GetVal(), 0},
      {p.m_DisplayInfoText.GetVal(), 0},           {p.m_ScaleType.GetVal(), 2},
      {p.m_RealTimeXLabels.GetVal(), 1}};
  // Labels run on from 15, so they cannot be mistaken for colours 0 to 13: a failure at value 19
  // is others[4], the scale alignment.
  for (size_t i = 0; i < others.size(); ++i) EXPECT_EQ(others[i].first, others[i].second) << "value " << i + 15;
  // The template answers 2 for linear, and its own scale type above is also 2, so a new template
  // starts out linear.
  EXPECT_EQ(p.GetLinearScaleType(), 2);
  EXPECT_EQ(p.GetSemiLogScaleType(), 1);
  EXPECT_EQ(p.GetID(), -1);
  EXPECT_EQ(p.GetName(), "");
  EXPECT_EQ(p.GetSpan().GetPtr(), nullptr);
  EXPECT_FALSE(p.HasSeriesProperties());

  // An entry has defaults of its own: its up colour is 0x008000, where the template's is 0x32CD32.
  const CChartPropertiesSeries s(&doc, "X.volume");
  EXPECT_EQ(s.GetName(), "X.volume");
  EXPECT_EQ(s.m_lineColor.GetVal(), 0xFF0000u);
  EXPECT_EQ(s.m_upColor.GetVal(), 0x008000u);
  EXPECT_EQ(s.m_downColor.GetVal(), 0x0000FFu);
  EXPECT_EQ(s.m_weight.GetVal(), 1);
  EXPECT_EQ(CChartPropertiesLine("Trend line 0001").m_lineColor.GetVal(), 0xFF0000u);
}

// A flag is 1 only when the control answers VARIANT_TRUE, and any flag but
// 0 goes to the control as VARIANT_TRUE.
TEST(ChartProperties, FlagsCrossToTheControlAsVariantBools) {
  // Only -1 comes in as 1; a plain C truth value such as 1 or 2 counts as false here.
  for (const auto& [from, stored] : {std::pair<VARIANT_BOOL, int>{-1, 1}, {0, 0}, {1, 0}, {2, 0}})
    EXPECT_EQ(chart_look::Flag::In(from), stored) << from;
  // Going out, the test is for non-zero instead, so a stored 5 leaves as -1 and would come back as
  // 1.
  for (const auto& [stored, to] : {std::pair<int, VARIANT_BOOL>{1, -1}, {5, -1}, {-3, -1}, {0, 0}})
    EXPECT_EQ(chart_look::Flag::Out(stored), to) << stored;
}

// The template keeps its entries twice, in a map by name and in a list. The two can differ once a
// name has been added more than once, and this test fixes how.
TEST(ChartProperties, ANameAddedAgainFindsTheNewEntryAndKeepsBothInOrder) {
  zortest::ChartControlDoc doc;
  CChartProperties p(&doc);
  // Two separate objects share the name RSI, so the checks below compare pointers; names could not
  // tell them apart.
  const Series older(new CChartPropertiesSeries(&doc, "RSI"));
  const Series other(new CChartPropertiesSeries(&doc, "X.volume"));
  const Series newer(new CChartPropertiesSeries(&doc, "RSI"));
  p.AddPropertiesSeries(older);
  p.AddPropertiesSeries(other);
  p.AddPropertiesSeries(newer);
  Series found(nullptr);
  ASSERT_TRUE(p.GetPropertiesSeries("RSI", &found));
  EXPECT_EQ(found.GetPtr(), newer.GetPtr());
  // Collects the entries as the template's iterator hands them out. Next yields a pointer to the
  // smart pointer, hence the GetPtr on its result.
  auto order = [&] {
    std::vector<CChartPropertiesSeries*> out;
    for (auto it = p.GetIteratorPropertiesSeries(); it.HasNext();) out.push_back(it.Next()->GetPtr());
    return out;
  };
  // The newest entry comes first: added as older, other, newer, they are walked in reverse.
  EXPECT_EQ(order(), (std::vector<CChartPropertiesSeries*>{newer.GetPtr(), other.GetPtr(), older.GetPtr()}));
  // Removing the name takes the map's entry and the first of the list.
  p.RemovePropertiesSeries("RSI");
  // The lookup does not fall back to the older RSI, although that one is still in the list.
  EXPECT_FALSE(p.GetPropertiesSeries("RSI", &found));
  EXPECT_EQ(found.GetPtr(), newer.GetPtr());  // left as it was
  EXPECT_EQ(order(), (std::vector<CChartPropertiesSeries*>{other.GetPtr(), older.GetPtr()}));
  // An unknown name is ignored, and the two entries left in the list still count as series
  // properties.
  p.RemovePropertiesSeries("none");
  EXPECT_TRUE(p.HasSeriesProperties());
  p.RemoveAllPropertiesSeries();
  EXPECT_FALSE(p.HasSeriesProperties());
  EXPECT_TRUE(order().empty());
}

// Fixes which parts a clone has in common with its source. A change to a shared part through
// either template shows in both.
TEST(ChartProperties, ACloneSharesSpanAndSeriesButNotLines) {
  zortest::ChartControlDoc doc, other;
  CChartProperties p(&doc);
  p.SetName("Mine");
  p.SetID(13320);
  p.SetSpan(CMatPtr<CChartDataSpan>(new CChartDataSpan(5, 1, 1, 1)));
  p.m_UpColor.SetVal(0x123456);
  p.m_DarvasBoxes.SetVal(1);
  p.AddPropertiesSeries(Series(new CChartPropertiesSeries(&doc, "X.volume")));
  p.AddPropertiesLine(CMatPtr<CChartPropertiesLine>(new CChartPropertiesLine("Trend line 0001")));

  const Props clone(p.Clone(&other));
  EXPECT_EQ(clone->GetName(), "Mine");
  EXPECT_EQ(clone->GetID(), 13320);
  // Equal pointers mean one span object held by both templates, not two equal spans.
  EXPECT_EQ(clone->GetSpan().GetPtr(), p.GetSpan().GetPtr());
  EXPECT_EQ(clone->m_UpColor.GetVal(), 0x123456u);
  EXPECT_EQ(clone->m_DarvasBoxes.GetVal(), 1);
  // The scale type was not set above, so the clone is expected to have the default 2.
  EXPECT_EQ(clone->m_ScaleType.GetVal(), 2);
  Series mine(nullptr), theirs(nullptr);
  ASSERT_TRUE(p.GetPropertiesSeries("X.volume", &mine));
  ASSERT_TRUE(clone->GetPropertiesSeries("X.volume", &theirs));
  // The colour is written through the clone's entry and read through the original's, which proves
  // that both hold the same object.
  theirs->m_lineColor.SetVal(0x00FF00);
  EXPECT_EQ(mine->m_lineColor.GetVal(), 0x00FF00u);
  // A null second argument makes the lookup a plain test for existence.
  EXPECT_FALSE(clone->GetPropertiesLine("Trend line 0001", nullptr));
  EXPECT_TRUE(p.GetPropertiesLine("Trend line 0001", nullptr));
}

TEST(ChartPropertiesColl, IdsAreKeptOnceAndNamesFindTheLatest) {
  zortest::ChartControlDoc doc;
  // Builds a template with the two keys under which the collection finds it, id and name.
  auto make = [&](int id, const char* name) {
    Props p(new CChartProperties(&doc));
    p->SetID(id);
    p->SetName(name);
    return p;
  };
  CChartPropertiesColl coll;
  // The three cover both kinds of clash: a and sameId share id 1, while a and laterA share the
  // name A.
  const Props a = make(1, "A"), sameId = make(1, "B"), laterA = make(2, "A");
  coll.Add(a);
  coll.Add(sameId);  // its id is there: nothing changes
  // The refused template leaves no trace in the name lookup either.
  EXPECT_FALSE(coll.Get("B", nullptr));
  coll.Add(laterA);
  Props found(nullptr);
  ASSERT_TRUE(coll.Get("A", &found));
  // For a name the latest template wins, but id 1 below still leads to the first one.
  EXPECT_EQ(found.GetPtr(), laterA.GetPtr());
  ASSERT_TRUE(coll.Get(1, &found));
  EXPECT_EQ(found.GetPtr(), a.GetPtr());
  int count = 0;
  for (auto it = coll.GetIterator(); it.HasNext(); it.Next()) ++count;
  // The iterator counts a and laterA; the refused sameId is not among them.
  EXPECT_EQ(count, 2);
  // Removing either id removes the name, whichever template it names.
  coll.Remove(1);
  EXPECT_FALSE(coll.Get(1, nullptr));
  // The name A pointed at laterA, yet removing id 1 took it away. From then on laterA is found by
  // its id 2 alone.
  EXPECT_FALSE(coll.Get("A", nullptr));
  EXPECT_TRUE(coll.Get(2, nullptr));
  // An id that is not there is ignored.
  coll.Remove(7);
  coll.Clear();
  EXPECT_FALSE(coll.Get(2, nullptr));
  EXPECT_FALSE(coll.GetIterator().HasNext());
}

}  // namespace
