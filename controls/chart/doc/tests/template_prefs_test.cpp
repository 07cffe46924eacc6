// The chart's templates and the preferences: the collection filled from the
// stored templates by the one chart open (never by a second), a template
// loaded by name, and the preferences' rename and remove events applied
// once to the shared collection with two charts open.
#include <gtest/gtest.h>

#include <zortest/box_recorder.h>
#include <zortest/document_prefs.h>
#include <zortest/fake_settings.h>
#include <zortest/temp_dir.h>

#include "CChartDoc.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartView.h"
#include "CStockChartX.h"
#include "ChartIntervalTypes.h"
#include "zorcommon/CActiveXDocControl.h"

namespace {

class ChartTemplatePrefs : public testing::Test, public zortest::DocumentPrefs {
 protected:
  void SetUp() override {
    CChartPropertiesCollMgr::Inst();
    ASSERT_TRUE(InstallPrefs(true));
    prefs->chartDir = folder.path();
    ASSERT_EQ(CComObject<CStockChartX>::CreateInstance(&control), S_OK);
    control->AddRef();
    ASSERT_TRUE(view.SetChartControl(control->GetUnknown()));
  }
  void TearDown() override {
    view.SetDocument(nullptr);
    control->Release();
    EndPrefs();
  }
  std::unique_ptr<CChartDoc> MakeDoc() {
    auto doc = std::make_unique<CChartDoc>();
    view.SetDocument(doc.get());
    return doc;
  }
  static CMatPtr<CChartProperties> Find(const char* name) {
    CMatPtr<CChartProperties> found(nullptr);
    CChartPropertiesCollMgr::GetProperties(name, &found);
    return found;
  }

  zortest::TempDir folder;
  zortest::BoxRecorder boxes;
  CComObject<CStockChartX>* control = nullptr;
  CChartView view;
};

TEST_F(ChartTemplatePrefs, TheFirstChartFillsTheCollectionAndTemplatesFollowThePreferencesEvents) {
  auto doc = MakeDoc();
  doc->SetSymbol("IBM", nullptr);  // makes and stores Default
  // A template "Weekly" of a one-week chart, stored as a chart stores it.
  doc->GetChartProperties()->SetName("Weekly");
  doc->SetSelectedSpan(CChartDataSpan(52, kChartIntervalWeek, 1, kChartIntervalWeek));
  doc->PropertiesSaveToPrefs();
  ASSERT_EQ(prefs->chartTemplates.count("Weekly"), 1u);

  CChartPropertiesCollMgr::Clear();
  doc->LoadPropertiesCollFromPrefs();
  ASSERT_TRUE(Find("Weekly").GetPtr());
  EXPECT_TRUE(doc->IsExistDefaultTemplate());
  EXPECT_EQ(Find("Weekly")->GetSpan()->GetIntervalType(), kChartIntervalWeek);

  // A second chart open: the collection is not filled again.
  auto second = std::make_unique<CChartDoc>();
  CChartPropertiesCollMgr::Clear();
  second->LoadPropertiesCollFromPrefs();
  EXPECT_FALSE(Find("Weekly").GetPtr());
  EXPECT_FALSE(second->IsExistDefaultTemplate());
  doc->LoadPropertiesCollFromPrefs();
  EXPECT_FALSE(Find("Weekly").GetPtr()) << "nor by the first while the second is open";
  second.reset();
  doc->LoadPropertiesCollFromPrefs();
  ASSERT_TRUE(Find("Weekly").GetPtr());

  // A rename reaches every chart and changes the collection once: the same
  // template under its new name.
  second = std::make_unique<CChartDoc>();
  const int id = Find("Weekly")->GetID();
  prefs->Fire(13, {"Weekly", "Long"});
  EXPECT_FALSE(Find("Weekly").GetPtr());
  ASSERT_TRUE(Find("Long").GetPtr());
  EXPECT_EQ(Find("Long")->GetID(), id);
  int named = 0;
  for (auto it = CChartPropertiesCollMgr::GetIterator(); it.HasNext();) named += (*it.Next())->GetName() == "Long";
  EXPECT_EQ(named, 1);
  prefs->chartTemplates["Long"] = prefs->chartTemplates["Weekly"];

  // Loading by name makes a clone of it the chart's template; an unknown name changes nothing.
  doc->SetChartTemplate("Nothing");
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Weekly");
  doc->SetChartTemplate("Long");
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Long");
  EXPECT_EQ(doc->GetSelectedSpan().GetIntervalType(), kChartIntervalWeek);

  // A removal drops it from the collection; the charts keep their clones.
  prefs->Fire(11, {"Long"});
  EXPECT_FALSE(Find("Long").GetPtr());
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Long");
  second.reset();
}

}  // namespace
