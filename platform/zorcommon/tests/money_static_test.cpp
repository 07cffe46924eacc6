// The money display on a dialog: the text of its value in money or price
// format, a blank display, a text set over the value, and the colour the
// value is drawn in by its sign, seen in the window's picture.
#include <gtest/gtest.h>

#include <string>

#include "zddll.h"
#include "zorcommon/CMoneyStatic.h"
#include "zortest/snapshot.h"

namespace {

constexpr int kValue = 233;

class MoneyDlg : public CDialog {
 public:
  MoneyDlg() : CDialog(ZorDialogTemplate{101, "Money", 120, 40, {ZorControlAt(ZorControlKind::Static, kValue, "--", 5, 5, 100, 20, SS_RIGHT)}}) {}
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kValue, value); }
  CMoneyStatic value;
};

std::string Money(double v) {
  char buffer[64] = {};
  ZOR_FormatMoney(v, buffer, 63);
  return buffer;
}

// Pixels of the display near `colour` in the window's picture.
using zortest::PixelsNear;

TEST(MoneyStatic, ShowsItsValueInItsFormatAndTheColourOfItsSign) {
  MoneyDlg dlg;
  ASSERT_TRUE(dlg.Create());
  CMoneyStatic& v = dlg.value;
  EXPECT_EQ(v.GetWindowText(), "--");  // the template's text until a value comes
  v.SetValue(-12.5);
  EXPECT_EQ(v.GetWindowText(), Money(-12.5));
  v.SetMoneyFormat(FALSE, FALSE);
  v.SetMinNumDecimalPlaces(4);
  EXPECT_EQ(v.GetWindowText(), "-12.5000");
  v.SetMoneyFormat(FALSE, TRUE);
  EXPECT_EQ(v.GetWindowText(), "");
  EXPECT_EQ(v.GetValue(), -12.5);
  v.SetMoneyFormat(TRUE, FALSE);
  v.SetWindowText("1 = 10000");  // a text over the value, until the next value
  EXPECT_EQ(v.GetWindowText(), "1 = 10000");

  const COLORREF up = RGB(0, 160, 0), down = RGB(220, 0, 0), flat = RGB(0, 0, 200);
  v.SetTextColors(up, down, flat);
  v.SetValue(-1000);
  EXPECT_EQ(v.GetDrawColor(), GetSysColor(COLOR_WINDOWTEXT)) << "no automatic colour yet";
  v.SetAutoColor(TRUE);
  struct Case {
    double value;
    COLORREF drawn;
  };
  for (const Case& c : {Case{-1000, down}, Case{1000, up}, Case{0, flat}}) {
    v.SetValue(c.value);
    EXPECT_EQ(v.GetDrawColor(), c.drawn) << c.value;
    EXPECT_GT(PixelsNear(dlg.m_hWnd, v.m_hWnd, c.drawn), 4) << c.value;
  }
  v.SetAutoColor(FALSE);
  v.SetTextColor(down);
  v.SetValue(5);
  EXPECT_GT(PixelsNear(dlg.m_hWnd, v.m_hWnd, down), 4);
  dlg.DestroyWindow();
}

}  // namespace
