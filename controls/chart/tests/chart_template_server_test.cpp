// The chart's templates through the session's own preferences, logged in
// against the test permission server over loopback: a template saved by a
// chart and renamed in the preferences reaches the server's stored document
// with the next save, and at the next login it fills the collection and is
// the template a chart whose string data names it starts with.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CChartDoc.h"
#include "CChartPropertiesCollMgr.h"
#include "CChartView.h"
#include "CStockChartX.h"
#include "ChartIntervalTypes.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/login_host.h>

namespace {
using namespace testservers;

// A document whose control's string data the test sets.
class StringDataDoc : public CChartDoc {
 public:
  std::string stringData;

 protected:
  std::string GetControlStringData() override { return stringData; }
};

class ChartTemplatesOverLoopback : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    CChartPropertiesCollMgr::Inst();
    CChartPropertiesCollMgr::Clear();
    ConnectionScript script;
    script.acknowledgement = permmsg::acknowledgement("127.0.0.1:7100", "127.0.0.1:7000", "127.0.0.1:1776");
    host.server.setScripts({script, script});
    host.server.holdPrefs("alice", "<CZorPrefs><Checksum>12345678</Checksum></CZorPrefs>");
    ASSERT_EQ(CComObject<CStockChartX>::CreateInstance(&control), S_OK);
    control->AddRef();
    ASSERT_TRUE(view.SetChartControl(control->GetUnknown()));
  }
  void TearDown() override {
    view.SetDocument(nullptr);
    CChartPropertiesCollMgr::Clear();
    LogOut();
    control->Release();
    CoUninitialize();
  }
  // A new session of the manager, its preferences those the charts use.
  void LogIn() {
    ASSERT_TRUE(host.Start());
    host.Silent();
    ASSERT_TRUE(host.Login());
    prefs = host.Prefs();
    ASSERT_TRUE(prefs);
    ptrs.m_spPrefs = prefs;
    ptrs.m_spPrefsPriv = CComQIPtr<IZorPrefsPriv>(prefs.p);
    ASSERT_TRUE(ptrs.m_spPrefsPriv);
    CActiveXDocControl::tsm_ComPtrs = &ptrs;
  }
  void LogOut() {
    CActiveXDocControl::tsm_ComPtrs = nullptr;
    ptrs.m_spPrefs = nullptr;
    ptrs.m_spPrefsPriv = nullptr;
    prefs.Release();
    host.Stop();
  }
  std::unique_ptr<StringDataDoc> MakeDoc(const std::string& stringData = "") {
    auto doc = std::make_unique<StringDataDoc>();
    doc->stringData = stringData;
    view.SetDocument(doc.get());
    return doc;
  }
  static CMatPtr<CChartProperties> Find(const char* name) {
    CMatPtr<CChartProperties> found(nullptr);
    CChartPropertiesCollMgr::GetProperties(name, &found);
    return found;
  }
  std::string Names() {
    CComBSTR names;
    EXPECT_EQ(ptrs.m_spPrefsPriv->GetChartTemplateNames(&names), S_OK);
    return names.ToUtf8();
  }
  std::string Template(const char* name) {
    CComBSTR text;
    EXPECT_EQ(ptrs.m_spPrefsPriv->GetChartTemplate(CComBSTR(name), &text), S_OK);
    return text.ToUtf8();
  }

  zortest::LoginHost host;
  CComPtr<IZorPrefs> prefs;
  CSharedCOMPtrs ptrs;
  CComObject<CStockChartX>* control = nullptr;
  CChartView view;
};

TEST_F(ChartTemplatesOverLoopback, ASavedAndRenamedTemplateReachesTheServerAndStartsTheChartAtTheNextLogin) {
  LogIn();
  std::string stored;
  {
    auto doc = MakeDoc();
    doc->SetSymbol("IBM", nullptr);  // makes and stores Default
    EXPECT_EQ(Names(), "Default|");
    doc->GetChartProperties()->SetName("Weekly");
    doc->SetSelectedSpan(CChartDataSpan(52, kChartIntervalWeek, 1, kChartIntervalWeek));
    doc->PropertiesSaveToPrefs();
    EXPECT_EQ(Names(), "Default|Weekly|");
    doc->LoadPropertiesCollFromPrefs();
    ASSERT_TRUE(Find("Weekly").GetPtr());
    const int id = Find("Weekly")->GetID();

    // The preferences' rename reaches the chart's collection: the same template under its new name.
    EXPECT_EQ(prefs->RenameChart(CComBSTR("Weekly"), CComBSTR("Long")), S_OK);
    EXPECT_EQ(Names(), "Default|Long|");
    EXPECT_FALSE(Find("Weekly").GetPtr());
    ASSERT_TRUE(Find("Long").GetPtr());
    EXPECT_EQ(Find("Long")->GetID(), id);
    stored = Template("Long");
    EXPECT_NE(stored.find("<Name>Long</Name>"), std::string::npos) << "the template keeps its new name: " << stored;

    // Loaded by name, it is the chart's template.
    doc->SetChartTemplate("Default");
    doc->SetChartTemplate("Long");
    EXPECT_EQ(doc->GetChartProperties()->GetName(), "Long");
    EXPECT_EQ(doc->GetSelectedSpan().GetIntervalType(), kChartIntervalWeek);
    view.SetDocument(nullptr);
  }
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_EQ(prefs->Serialize(VARIANT_TRUE, VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  std::optional<StoredSave> saved = host.server.waitForSave(1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->user, "alice");
  EXPECT_NE(saved->document.find(stored), std::string::npos) << saved->document;

  // The next session: the server's document brings the template back, and
  // a chart whose string data names it starts with it.
  CChartPropertiesCollMgr::Clear();
  LogOut();
  LogIn();
  EXPECT_EQ(Names(), "Default|Long|");
  EXPECT_EQ(Template("Long"), stored);
  auto doc = MakeDoc("Interval: 1 Week - Long|1;17527;Long;|");
  doc->LoadPropertiesCollFromPrefs();
  ASSERT_TRUE(Find("Long").GetPtr());
  EXPECT_EQ(Find("Long")->GetSpan()->GetIntervalType(), kChartIntervalWeek);
  doc->SetSymbol("IBM", nullptr);
  EXPECT_EQ(doc->GetChartProperties()->GetName(), "Long");
  EXPECT_EQ(doc->GetSelectedSpan().GetIntervalType(), kChartIntervalWeek);
  view.SetDocument(nullptr);
  doc.reset();
}

}  // namespace
