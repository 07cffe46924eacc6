// The process's template manager: new templates with their ids and spans,
// the "Default" template, and the names it proposes. Each case runs in a
// process of its own, so the manager starts afresh.
#include <gtest/gtest.h>

#include <memory>

#include <zortest/chart_control_doc.h>
#include <zortest/chart_document_recorder.h>

#include "CChartDataMgr.h"
#include "CChartPropertiesCollMgr.h"

namespace {

using Props = CMatPtr<CChartProperties>;
using Mgr = CChartPropertiesCollMgr;

Props Named(zortest::ChartControlDoc& doc, const std::string& name) {
  Props p = Mgr::CreateProperties(&doc);
  p->SetName(name.c_str());
  return p;
}

TEST(ChartPropertiesCollMgr, NewTemplatesTakeTheNextIdAndACopyOfTheSpan) {
  zortest::ChartDocumentRecorder recorder;
  CChartDataMgr data(&recorder, nullptr);
  data.SetCurSpan(CChartDataSpan(5, 3, 2, 3));
  zortest::ChartControlDoc doc;
  doc.dataMgr = &data;
  Mgr::Inst();
  EXPECT_EQ(Mgr::Inst().GetPtr(), Mgr::Inst().GetPtr());

  const Props first = Mgr::CreateProperties(&doc);
  const Props second = Mgr::CreateDefaultProperties(&doc);
  EXPECT_EQ(first->GetID(), 13312);
  EXPECT_EQ(second->GetID(), 13313);
  EXPECT_EQ(first->GetName(), "");
  EXPECT_EQ(second->GetName(), "Default");
  ASSERT_NE(first->GetSpan().GetPtr(), nullptr);
  EXPECT_TRUE(*first->GetSpan().GetPtr() == data.GetCurSpan());
  EXPECT_TRUE(*second->GetSpan().GetPtr() == data.GetInitialSpanTick());
  // A copy: the data manager's span changing later leaves it.
  data.SetCurSpan(CChartDataSpan(1, 1, 1, 1));
  EXPECT_FALSE(*first->GetSpan().GetPtr() == data.GetCurSpan());
  // Neither is in the collection.
  EXPECT_FALSE(Mgr::IsDefaultPropertiesPresent());
  Mgr::AddProperties(second);
  EXPECT_TRUE(Mgr::IsDefaultPropertiesPresent());
  Props found(nullptr);
  ASSERT_TRUE(Mgr::GetDefaultProperties(&found));
  EXPECT_EQ(found.GetPtr(), second.GetPtr());
  EXPECT_TRUE(Mgr::GetProperties(13313, nullptr));
  Mgr::RemoveProperties(13313);
  EXPECT_FALSE(Mgr::IsDefaultPropertiesPresent());
  EXPECT_FALSE(Mgr::GetDefaultProperties(&found));
  EXPECT_EQ(found.GetPtr(), second.GetPtr());  // left as it was
}

TEST(ChartPropertiesCollMgr, ProposesTheFirstNameNoTemplateHas) {
  zortest::ChartControlDoc doc;
  Mgr::Inst();
  std::string name;
  ASSERT_TRUE(Mgr::GetNextName(&name));
  EXPECT_EQ(name, "Chart1");
  ASSERT_TRUE(Mgr::GetNextName(&name));
  EXPECT_EQ(name, "Chart1");  // not taken yet: offered again
  Mgr::AddProperties(Named(doc, "Chart1"));
  Mgr::AddProperties(Named(doc, "Chart3"));
  ASSERT_TRUE(Mgr::GetNextName(&name));
  EXPECT_EQ(name, "Chart2");
  Mgr::AddProperties(Named(doc, "Chart2"));
  ASSERT_TRUE(Mgr::GetNextName(&name));
  EXPECT_EQ(name, "Chart4");
  EXPECT_TRUE(Mgr::IsNameUsed("Chart3"));
  Mgr::Clear();
  EXPECT_FALSE(Mgr::IsNameUsed("Chart3"));
  // The number never goes back.
  ASSERT_TRUE(Mgr::GetNextName(&name));
  EXPECT_EQ(name, "Chart4");
  // The next 10000 names in use: none is proposed.
  Mgr::AddProperties(Named(doc, "Chart4"));
  for (int n = 5; n < 5 + 10000; ++n) Mgr::AddProperties(Named(doc, "Chart" + std::to_string(n)));
  name = "kept";
  EXPECT_FALSE(Mgr::GetNextName(&name));
  EXPECT_EQ(name, "kept");
}

TEST(ChartPropertiesCollMgr, TheLastChartGoingEmptiesTheCollection) {
  zortest::ChartControlDoc doc;
  Mgr::Inst();
  auto first = std::make_unique<zortest::ChartDocumentRecorder>();
  auto second = std::make_unique<zortest::ChartDocumentRecorder>();
  Mgr::AddProperties(Named(doc, "Mine"));
  first.reset();
  EXPECT_TRUE(Mgr::IsNameUsed("Mine"));  // a chart is still open
  second.reset();
  EXPECT_FALSE(Mgr::IsNameUsed("Mine"));
}

}  // namespace
