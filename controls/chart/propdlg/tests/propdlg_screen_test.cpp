// The Properties dialog on an X server of the test's own, worked by a
// person with the keys: Tab to the style tree, the arrows to "3D", Space
// to check it, Enter for OK; and again, Escape leaving the template alone.
// A person picks a colour in the colour dialog that Enter on a colour item
// opens, and turns the wheel over a series tree too tall for its window.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <zortest/dialog_script.h>
#include <zortest/event.h>
#include <zortest/pump_until.h>

#include "CChartPropertiesDlg2.h"
#include "CChartPropertiesSeries.h"
#include "ui/commdlg.h"
#include "ui/driver.h"
#include "ui/scrollbar.h"
#include "../../doc/tests/chart_doc_fixture.h"
#include "ui/screen.h"
// X's headers last: their macros (None, Status) would break the chart's names.
#include <X11/keysym.h>
#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

namespace {

using namespace chart_doc_test;
using std::chrono::seconds;

// The chart on a screen of the test's own, and a person at it.
class PropertiesDialogOnScreen : public ChartDocTest {
 protected:
  void SetUp() override {
    ChartDocTest::SetUp();
    xvfb = std::make_unique<zortest::Xvfb>();
    ASSERT_TRUE(xvfb->Started());
    xvfb->Use();
    ASSERT_TRUE(ZorScreenActive());
    doc = MakeDoc();
    doc->GetIteratorCommandsContextMain();
    person = std::make_unique<zortest::ScreenUser>(xvfb->Display());
    ASSERT_TRUE(person->Open());
  }
  void TearDown() override {
    person.reset();
    doc.reset();
    xvfb.reset();
    ChartDocTest::TearDown();
  }
  std::unique_ptr<zortest::Xvfb> xvfb;
  std::unique_ptr<StringDataDoc> doc;
  std::unique_ptr<zortest::ScreenUser> person;
};

TEST_F(PropertiesDialogOnScreen, APersonChecksAStyleWithTheKeysAndConfirmsOrCancels) {
  CChartProperties& p = *doc->GetChartProperties().GetPtr();
  zortest::ScreenUser& person = *this->person;
  for (KeySym end : {XK_Escape, XK_Return}) {
    SCOPED_TRACE(end == XK_Return ? "Enter" : "Escape");
    doc->ExecuteCommand(17440, nullptr);
    ASSERT_NE(doc->GetPropertiesDlg(), nullptr);
    bool ready = false;
    std::thread hands([&] {
      if (!person.WaitForFocus("Properties", seconds(20))) return;
      ready = true;
      for (int i = 0; i < 3; ++i) person.Key(XK_Tab);  // OK, Cancel, the colours, the style tree
      person.Key(XK_Down);                              // Chart
      person.Key(XK_Down);                              // 3D
      person.Key(XK_space);
      person.Key(end);
    });
    EXPECT_TRUE(zortest::PumpUntil([&] { return doc->GetPropertiesDlg() == nullptr; }, seconds(30),
                                   std::chrono::milliseconds(20)));
    hands.join();
    EXPECT_TRUE(ready);
    EXPECT_EQ(p.m_ThreeDStyle.GetVal(), end == XK_Return ? 1 : 0);
  }
}

TEST_F(PropertiesDialogOnScreen, APersonPicksAColourAndScrollsTheSeriesWithTheWheel) {
  CChartProperties& p = *doc->GetChartProperties().GetPtr();
  zortest::ScreenUser& person = *this->person;
  for (int i = 1; i <= 6; ++i)
    p.AddPropertiesSeries(
        CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(doc.get(), ("S" + std::to_string(i)).c_str())));
  doc->ExecuteCommand(17440, nullptr);
  CChartPropertiesDlg2* dlg = doc->GetPropertiesDlg();
  ASSERT_NE(dlg, nullptr);
  const HWND series = dlg->Tree(2).GetSafeHwnd();
  const POINT seriesAt = zortest::ScreenCentre(series);

  // Where the colour dialog's red swatch and OK are, once it is up (it is then left to the person).
  POINT red{}, ok{};
  zortest::Event pickerUp, scrolled;
  zortest::DialogScript picker([&](HWND dialog) {
    red = zortest::ScreenCentre(zorui::Find(dialog, IDC_COLOR_BASIC + 9));
    ok = zortest::ScreenCentre(zorui::Find(dialog, IDOK));
    pickerUp.Set();
  });
  bool done = false;
  std::thread hands([&] {
    if (!person.WaitForFocus("Properties", seconds(20))) return;
    person.Key(XK_Tab);  // Cancel
    person.Key(XK_Tab);  // the colours
    for (int i = 0; i < 7; ++i) person.Key(XK_Down);  // "Grid"
    person.Key(XK_Return);
    if (!pickerUp.Wait() || !person.WaitForFocus("Color", seconds(20))) return;
    person.Click(red.x, red.y);
    person.Click(ok.x, ok.y);
    if (!person.WaitForFocus("Properties", seconds(20))) return;
    person.Wheel(seriesAt.x, seriesAt.y, -2);
    if (!scrolled.Wait()) return;
    person.Key(XK_Tab);     // the style tree
    person.Key(XK_Return);  // OK
    done = true;
  });
  int top = 0;
  EXPECT_TRUE(zortest::PumpUntil(
      [&] {
        if (doc->GetPropertiesDlg() == nullptr) return true;
        if (IsWindow(series) && (top = GetScrollPos(series, SB_VERT)) > 0) scrolled.Set();
        return false;
      },
      seconds(30), std::chrono::milliseconds(20)));
  hands.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(top, 6) << "three rows a notch";
  EXPECT_EQ(p.m_Gridcolor.GetVal(), RGB(255, 0, 0));
  // The control has no such series: its refusal was a balloon.
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") zorui::Click(w);
}

}  // namespace
