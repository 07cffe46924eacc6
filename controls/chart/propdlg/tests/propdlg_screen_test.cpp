// The Properties dialog on an X server of the test's own, worked by a
// person with the keys: Tab to the style tree, the arrows to "3D", Space
// to check it, Enter for OK; and again, Escape leaving the template alone.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <zortest/pump_until.h>

#include "CChartPropertiesDlg2.h"
#include "../../doc/tests/chart_doc_fixture.h"
#include "ui/screen.h"
// X's headers last: their macros (None, Status) would break the chart's names.
#include <X11/keysym.h>
#include <zortest/screen_user.h>
#include <zortest/xvfb.h>

namespace {

using namespace chart_doc_test;
using std::chrono::seconds;

class PropertiesDialogOnScreen : public ChartDocTest {};

TEST_F(PropertiesDialogOnScreen, APersonChecksAStyleWithTheKeysAndConfirmsOrCancels) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  auto doc = MakeDoc();
  doc->GetIteratorCommandsContextMain();
  CChartProperties& p = *doc->GetChartProperties().GetPtr();
  zortest::ScreenUser person(xvfb.Display());
  ASSERT_TRUE(person.Open());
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

}  // namespace
