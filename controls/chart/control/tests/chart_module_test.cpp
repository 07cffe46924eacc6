// The chart control: its registration in the controls module, activation
// by our container with its frame, view and charting control, and the
// interval string it keeps for the host and reads the template name from.
#include <gtest/gtest.h>

#include <string>

#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CChartView.h"
#include "CZorChartCtrl.h"
#include "chart_control_fixture.h"
#include "axhost/CAxHost.h"
#include "com/atlcom.h"
#include "com/bstr.h"
#include "idl/zorchart.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/class_keys.h>
#include <zortest/control_module.h>
#include <zortest/mapped.h>

namespace {

const std::string& kModule = zortest::kControlsModule;
// The tests append subkeys to these paths, and the braced ids must match the class ids the module
// registers.
const std::string kClass = "CLSID\\{DBA47A11-2B7B-439E-8FE9-D44E2A92C96D}";
const std::string kPage = "CLSID\\{BB477B21-095C-405E-AE4B-F6761C5C2148}";

class ChartModule : public zortest::ControlModuleTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zortest::Register("libStockChartX.so"));
    // A fatal assertion inside a called function ends only that function. The wrapper makes SetUp
    // stop as well, so no test body runs on a half-made fixture.
    ASSERT_NO_FATAL_FAILURE(ControlModuleTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(StandIn(false));
  }
};

using zortest::ReadClassesValue;

TEST_F(ChartModule, RegistersTheControlAndItsPropertyPageWithoutAProgIdForThePage) {
  EXPECT_EQ(ReadClassesValue(kClass), "ZorChart Control");
  EXPECT_EQ(ReadClassesValue(kClass + "\\ProgID"), "Ravelin.ZorChartCtrl.1");
  EXPECT_EQ(ReadClassesValue(kClass + "\\InprocServer32", "ThreadingModel"), "Apartment");
  // The value is stored as decimal text: 0x20000 is 131072 and 0x191 is 401, together 131473.
  EXPECT_EQ(ReadClassesValue(kClass + "\\MiscStatus\\1"), "131473");  // 0x20191
  EXPECT_EQ(ReadClassesValue(kClass + "\\TypeLib"), "{6E992502-1A5E-426A-80C3-8C4D3F8A13D5}");
  EXPECT_EQ(ReadClassesValue("Ravelin.ZorChartCtrl.1\\CLSID"), "{DBA47A11-2B7B-439E-8FE9-D44E2A92C96D}");
  EXPECT_EQ(ReadClassesValue(kPage), "ZorChart Property Page");
  EXPECT_FALSE(zortest::ClassesKeyExists(kPage + "\\ProgID"));
  // Unregistering has to remove the ProgID key as well as both class keys, since the ProgID stands
  // outside the class's own key.
  ASSERT_EQ(zortest::RunRegsvr({"-u", kModule}), 0);
  EXPECT_FALSE(zortest::ClassesKeyExists(kClass));
  EXPECT_FALSE(zortest::ClassesKeyExists("Ravelin.ZorChartCtrl.1"));
  EXPECT_FALSE(zortest::ClassesKeyExists(kPage));
}

TEST_F(ChartModule, TheContainerMakesItByProgIdOrClassIdAndTheModuleStaysWhileItLives) {
  for (const char* name : {"Ravelin.ZorChartCtrl.1", "{DBA47A11-2B7B-439E-8FE9-D44E2A92C96D}"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(host.CreateControl(name, window.hwnd, RECT{0, 0, 640, 420}), S_OK);
    EXPECT_EQ(host.GetEventsIID(), DIID__DZorChartEvents);
    EXPECT_EQ(host.GetMiscStatus(), 0x20191u);
    {
      // The interface pointers live only in this block. They are released before host.Destroy(),
      // so none of them holds the control past it.
      CComQIPtr<_DZorChart> chart(host.GetControlUnknown());
      ASSERT_TRUE(chart);
      CComBSTR format;
      ASSERT_EQ(chart->get_CaptionFormat(&format), S_OK);
      EXPECT_EQ(ZorUtf8FromBstr(format), "Chart - %%Symbol%%");
      CComBSTR templateName;
      ASSERT_EQ(chart->get_ChartTemplate(&templateName), S_OK);
      EXPECT_EQ(ZorUtf8FromBstr(templateName), "") << "no interval reported yet";
      // A name without a template is no error to the caller: the property returns S_OK.
      ASSERT_EQ(chart->put_ChartTemplate(CComBSTR("No Such Template")), S_OK);
      CComQIPtr<ISpecifyPropertyPages> pages(host.GetControlUnknown());
      ASSERT_TRUE(pages);
      CAUUID ids{};
      ASSERT_EQ(pages->GetPages(&ids), S_OK);
      ASSERT_EQ(ids.cElems, 1u);
      EXPECT_EQ(ids.pElems[0], CLSID_ZorChartPropPage);
      // GetPages allocates the array and the caller frees it with the COM task allocator.
      CoTaskMemFree(ids.pElems);
    }
    // This asks COM to unload modules that report no live objects. The module must still be mapped
    // afterwards, because the control made above counts as one.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(zortest::IsMapped(kModule)) << "a control lives";
    host.Destroy();
  }
}

// The parser is static, so these cases need neither a control nor a window. In "1 Day -
// Mine|1;17500;Mine;extra;|" the second piece has the fields 1, 17500, Mine and extra, and index 2
// is taken whatever follows it.
TEST(ChartControlIntervalString, TheTemplateIsTheThirdFieldOfACompleteString) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"", ""},
      {"|", ""},                                             // no data came
      {"Getting data...| ", ""},                             // fetching
      {"1 Day - Default|1;17500;Default;|", "Default"},      // complete
      {"1 Day - Mine|1;17500;Mine;extra;|", "Mine"},         // more fields still name it
      {"1 Day|1;17500|", ""},                                // two fields only
      {"no bar at all", ""},
      {"a|b|c|", ""},                                        // three pieces
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CZorChartCtrl::TemplateOfIntervalString(c.text), c.name);
  }
}

TEST_F(ChartControl, MakesTheChartFrameAndAViewHoldingTheChartingControl) {
  auto* frame = dynamic_cast<CChartAxDocFrame*>(ctrl->GetFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetDoc(), ctrl->GetDocument());
  auto* view = dynamic_cast<CChartView*>(ctrl->GetActiveView());
  // The assertion has to be fatal: the lines below use the view, and the cast gives null for a
  // view of another class.
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->GetChart()) << "the charting control is made in the view";
  EXPECT_NE(GetDlgItem(view->m_hWnd, CChartView::kChartControlId), nullptr);
  EXPECT_NE(frame->GetIdleTimerID(), 0u);
}

TEST_F(ChartControl, TheHostsStringDataIsKeptAsItStandsAndNamesTheTemplate) {
  const std::string stored = "5 Minutes - Intraday|5;17451;Intraday;|";
  ctrl->SetStringData(stored.c_str());
  std::string back;
  ctrl->GetStringData(back);
  EXPECT_EQ(back, stored);
  CComBSTR name;
  ASSERT_EQ(ctrl->get_ChartTemplate(&name), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(name), "Intraday");
  // A report from the document replaces the host's string completely. While data is being fetched
  // the control therefore has no template name, although it had "Intraday" a moment before.
  ctrl->FireOnIntervalChanged("Getting data...| ");
  ctrl->GetStringData(back);
  EXPECT_EQ(back, "Getting data...| ");
  // A second string takes this result, because writing into `name` again would lose the text it
  // still owns.
  CComBSTR none;
  ctrl->get_ChartTemplate(&none);
  EXPECT_EQ(ZorUtf8FromBstr(none), "");
}

// Charts count under their own kind: the session's limit of charts refuses
// one chart too many and frees a place when one goes.
TEST_F(ChartControl, ChartsCountUnderTheChartKindAndItsLimitRefusesOneTooMany) {
  // The fixture's own control is already in place and is the one chart counted here.
  EXPECT_EQ(mgr->CurrentCount(ciZorChart), 1);
  EXPECT_EQ(mgr->CurrentCount(ciZorQQ), 0);
  mgr->SetMaxCount(ciZorChart, 1);
  zortest::InPlaceControl<CZorChartCtrl> second;
  EXPECT_TRUE(FAILED(second.Make(window.hwnd, RECT{0, 0, 320, 200})));
  // The refused control must not leave a count behind, or the limit would stay used up after the
  // first chart goes.
  EXPECT_EQ(mgr->CurrentCount(ciZorChart), 1);
  second.End();
  // This ends the fixture's control early. TearDown calls End once more, so End has to bear a
  // second call.
  InPlaceControl::End();
  EXPECT_EQ(mgr->CurrentCount(ciZorChart), 0);
  EXPECT_EQ(second.Make(window.hwnd, RECT{0, 0, 320, 200}), S_OK) << "a place is free again";
  EXPECT_EQ(mgr->CurrentCount(ciZorChart), 1);
  second.End();
}

TEST_F(ChartControl, TheDocumentLearnsOfItsFramesEnd) {
  auto* doc = dynamic_cast<CChartDoc*>(ctrl->GetDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->IsFrameDestroyed());
  // Only the frame's window is destroyed. The document pointer is read again afterwards, so the
  // document has to outlive its frame.
  ctrl->GetFrame()->DestroyWindow();
  EXPECT_TRUE(doc->IsFrameDestroyed());
}

}  // namespace
