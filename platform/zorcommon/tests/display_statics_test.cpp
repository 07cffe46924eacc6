// The volume, tick and colour statics on a dialog: a quantity as it is or in
// forex lots (units again with a lot size of 0), the tick's sign in its
// colour, and a text in a set colour, seen in the window's picture.
#include <gtest/gtest.h>

#include "zorcommon/DisplayStatics.h"
#include "zorcommon/ForexLotSize.h"
#include "zortest/snapshot.h"

namespace {

// Puts the three statics on a small dialog and checks them by window text and by counting drawn
// pixels near a colour. Creating the dialog binds the members to their controls, so a test calls
// Create before using them. The lot size is set through a free function and outlives the dialog,
// which is why the volume test puts it back to 100000 when done.
constexpr int kVolume = 301, kTick = 302, kColour = 303;

class StaticsDlg : public CDialog {
 public:
  StaticsDlg()
      : CDialog(ZorDialogTemplate{102, "Statics", 150, 50,
                                  {ZorControlAt(ZorControlKind::Static, kVolume, "", 5, 5, 80, 10, SS_RIGHT),
                                   ZorControlAt(ZorControlKind::Static, kTick, "T", 90, 5, 20, 10),
                                   ZorControlAt(ZorControlKind::Static, kColour, "(R)", 5, 25, 80, 10)}}) {}
  // Ties each member to the control with its id; until this has run, the members have no window to
  // write to or draw in.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kVolume, volume);
    DDX_Control(dx, kTick, tick);
    DDX_Control(dx, kColour, colour);
  }
  CVolumeStatic volume;
  CTickStatic tick;
  CColorStatic colour;
};

using zortest::PixelsNear;

TEST(DisplayStatics, AVolumeShowsUnitsOrLotsAndUnitsWithoutALotSize) {
  StaticsDlg dlg;
  ASSERT_TRUE(dlg.Create());
  // In lots mode the value is divided by the lot size and shown without trailing zeros: 250000 /
  // 100000 gives "2.5", 999 / 1000 gives "0.999". A lot size of zero or less cannot divide, so the
  // plain units appear.
  const struct {
    LONG lot;
    BOOL lots;
    LONG value;
    const char* shown;
  } cases[] = {{100000, FALSE, 250000, "250000"}, {100000, TRUE, 250000, "2.5"}, {1000, TRUE, 999, "0.999"},
               {1000, TRUE, 0, "0"},              {0, TRUE, 250000, "250000"},  {-5, TRUE, 7, "7"}};
  for (const auto& c : cases) {
    // Lot size and mode are set before the value, so the text written by SetValue already reflects
    // both.
    SetForexLotSize(c.lot);
    dlg.volume.SetLotsMode(c.lots);
    dlg.volume.SetValue(c.value);
    EXPECT_EQ(dlg.volume.GetWindowText(), c.shown) << c.lot << " " << c.value;
  }
  // An empty volume differs from a volume of 0, which shows as "0".
  dlg.volume.Clear();
  EXPECT_EQ(dlg.volume.GetWindowText(), "");
  SetForexLotSize(100000);
  dlg.DestroyWindow();
}

TEST(DisplayStatics, TheTickAndTheColourTextDrawInTheirColours) {
  StaticsDlg dlg;
  ASSERT_TRUE(dlg.Create());
  // The pixel counts below need the dialog to be visible and drawn.
  ShowWindow(dlg.m_hWnd, SW_SHOW);
  // The first colour is for an up tick, the second for a down tick.
  dlg.tick.SetColors(RGB(0, 0, 255), RGB(255, 0, 255));
  dlg.tick.SetTick(TRUE);
  EXPECT_EQ(dlg.tick.GetWindowText(), "+");
  EXPECT_GT(PixelsNear(dlg.m_hWnd, dlg.tick.m_hWnd, RGB(0, 0, 255)), 0);
  dlg.tick.SetTick(FALSE);
  EXPECT_EQ(dlg.tick.GetWindowText(), "-");
  EXPECT_GT(PixelsNear(dlg.m_hWnd, dlg.tick.m_hWnd, RGB(255, 0, 255)), 0);
  // No blue may remain, so the change of tick has to repaint over the old sign as well as draw the
  // new one.
  EXPECT_EQ(PixelsNear(dlg.m_hWnd, dlg.tick.m_hWnd, RGB(0, 0, 255)), 0);
  dlg.colour.SetTextColor(RGB(200, 0, 0));
  EXPECT_GT(PixelsNear(dlg.m_hWnd, dlg.colour.m_hWnd, RGB(200, 0, 0)), 3);
  dlg.volume.SetValue(1234);
  EXPECT_TRUE(zortest::Snapshot(dlg.m_hWnd, "display_statics", {kTick, kColour}));
  dlg.DestroyWindow();
}

}  // namespace
