// The chart document on a real charting control, its view and stand-in
// preferences with a chart folder of the test's own: the documents a test
// makes and the control's calls since the last look.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <zortest/box_recorder.h>
#include <zortest/chart_calls.h>
#include <zortest/document_prefs.h>
#include <zortest/fake_settings.h>
#include <zortest/temp_dir.h>

#include "CChartDoc.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartView.h"
#include "CStockChartX.h"
#include "com/bstr.h"
#include "zorcommon/CActiveXDocControl.h"

namespace chart_doc_test {

using Lines = std::vector<std::string>;

// A document whose control's string data the test sets.
class StringDataDoc : public CChartDoc {
 public:
  std::string stringData;

 protected:
  std::string GetControlStringData() override { return stringData; }
};

class ChartDocTest : public testing::Test, public zortest::DocumentPrefs {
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

  std::unique_ptr<StringDataDoc> MakeDoc(const std::string& stringData = "") {
    auto doc = std::make_unique<StringDataDoc>();
    doc->stringData = stringData;
    view.SetDocument(doc.get());
    return doc;
  }
  // The control's calls since the last look, one line each.
  Lines Calls() { return zortest::TakeChartCalls(control); }
  // The calls of one member, their arguments only.
  static Lines Of(const Lines& calls, const std::string& member) {
    Lines out;
    for (const std::string& line : calls)
      if (line.rfind(member + "(", 0) == 0) out.push_back(line.substr(member.size() + 1, line.size() - member.size() - 2));
    return out;
  }
  // A template "name" in the collection, as the chart's templates are kept.
  void AddTemplate(CChartDoc& doc, const char* name) {
    CMatPtr<CChartProperties> made = CChartPropertiesCollMgr::CreateProperties(&doc);
    made->SetName(name);
    CChartPropertiesCollMgr::AddProperties(made);
  }
  std::string ChartFile(const std::string& name) { return folder / (name + ".chart"); }

  zortest::TempDir folder;
  zortest::BoxRecorder boxes;
  CComObject<CStockChartX>* control = nullptr;
  CChartView view;
};

}  // namespace chart_doc_test
