// The suite's numeric edit, hover combo and button, and their data exchange,
// on a dialog as the order dialogs use them.
#include <gtest/gtest.h>

#include "zorcommon/QrxControls.h"
#include "ui/driver.h"
#include "ui/spin.h"
#include "zortest/control_host.h"

namespace {

// Hosts the suite's controls on a small dialog built from a template and checks what they show,
// parse and hand back. The fixture creates the dialog first and then subclasses the combo and the
// OK button on its live windows, while the numeric edits are tied in through DoDataExchange.
// UpdateData(FALSE) carries members to controls and UpdateData(TRUE) carries them back. A second
// dialog pairs an edit with an up-down control to check stepping by mouse.
constexpr int kQty = 211, kPrice = 218, kType = 259;

ZorControlTemplate Control(ZorControlKind kind, int id, const char* text, int x, DWORD style = 0) {
  return ZorControlAt(kind, id, text, x, 10, 50, 14, style);
}

// CBS_SORT matters to the exchange test: items are ordered by caption there, so the index of an
// item is not the order it was added in.
ZorDialogTemplate Template() {
  ZorDialogTemplate t{105, "Change Order", 200, 80, {}};
  t.controls = {
      Control(ZorControlKind::Edit, kQty, "", 10),
      Control(ZorControlKind::Edit, kPrice, "", 70),
      Control(ZorControlKind::ComboBox, kType, "", 130, CBS_SORT),
      Control(ZorControlKind::OwnerDrawButton, IDOK, "OK", 40),
      Control(ZorControlKind::OwnerDrawButton, IDCANCEL, "Cancel", 100),
  };
  return t;
}

class ExchangeDlg : public CDialog {
 public:
  ExchangeDlg() : CDialog(Template()) {}
  // The combo is exchanged by id alone and moves the selected item's data, not its index or
  // caption. The fixture's own combo object wraps the same window.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_qrxNumEdit(dx, kQty, m_qtyEdit, m_qty);
    DDX_qrxNumEdit(dx, kPrice, m_priceEdit, m_price);
    DDX_qrxCBItemData(dx, kType, m_type);
  }
  CQrxNumEdit m_qtyEdit{260, TRUE, 0, 2};
  CQrxNumEdit m_priceEdit{262, FALSE, 0, 2};
  LONG m_qty = 0;
  double m_price = 0;
  ULONG m_type = 0;
};

class QrxControls : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dlg.Create());
    m_combo.SubclassDlgItem(kType, &m_dlg);
    m_ok.SubclassDlgItem(IDOK, &m_dlg);
  }
  // The wrappers let go of their windows before the dialog destroys those windows.
  void TearDown() override {
    m_combo.UnsubclassWindow();
    m_ok.UnsubclassWindow();
    m_dlg.DestroyWindow();
  }
  ExchangeDlg m_dlg;
  CQrxHoverCombo m_combo;
  CQrxHoverButton m_ok;
};

// The edit remembers the value it was given beside the rounded text. 1.23456 at two places shows
// 1.23 and 2.5 in format 1 shows 3, yet both read back unrounded. -0.001 shows 0.00 without a
// minus sign and still reads back as -0.001.
TEST_F(QrxControls, ValuesWrittenReadBackExactlyWhateverTheFormatShows) {
  struct Case {
    int format, places;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {0, 2, 12.5, "12.50"},   {0, 4, 1.23456, "1.2346"}, {0, 2, 1.23456, "1.23"}, {1, 2, 300, "300"},
      {3, 2, 15, "15"},        {1, 2, 2.5, "3"},          {0, 2, -5000, "-5000.00"}, {0, 0, 7.6, "8"},
      {0, 2, -0.001, "0.00"},
  };
  CQrxNumEdit& edit = m_dlg.m_priceEdit;
  m_dlg.UpdateData(FALSE);
  for (const Case& c : cases) {
    edit.SetFormat(c.format);
    edit.SetNumDecimalPlaces(c.places);
    edit.SetValue(c.value);
    EXPECT_EQ(edit.GetWindowText(), c.shown) << c.value;
    // Starts at a number no case uses, so an output left unwritten would fail.
    double back = 99;
    EXPECT_TRUE(edit.GetValue(back));
    EXPECT_EQ(back, c.value) << c.shown;
  }
}

// Limits clamp a typed number instead of rejecting it: 900 reads as 500 with success. Blanks
// around the number and a leading plus are accepted, but a second point or a trailing letter
// rejects the whole text.
TEST_F(QrxControls, TypedTextIsParsedAndHeldWithinTheLimits) {
  CQrxNumEdit& edit = m_dlg.m_priceEdit;
  m_dlg.UpdateData(FALSE);
  edit.SetMin(-100000000.0);
  edit.SetMax(500);
  struct Case {
    const char* text;
    bool number;
    double value;
  };
  const Case cases[] = {{" 12.25 ", true, 12.25}, {"+3", true, 3},     {"-5000", true, -5000},
                        {"-200000000", true, -100000000.0}, {"900", true, 500}, {"abc", false, 0},
                        {"", false, 0},         {"1.2.3", false, 0}, {"12x", false, 0}};
  for (const Case& c : cases) {
    edit.SetWindowText(c.text);
    // Rejected text must also write 0, which the starting 99 makes visible.
    double v = 99;
    EXPECT_EQ(edit.GetValue(v), c.number) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST_F(QrxControls, UpAndDownStepByTheDeltaWithinTheLimits) {
  CQrxNumEdit& edit = m_dlg.m_priceEdit;
  m_dlg.UpdateData(FALSE);
  edit.SetNumDecimalPlaces(4);
  edit.SetDelta(0.0001);
  edit.SetMax(1.2347);
  edit.SetMin(1.2344);
  edit.SetValue(1.2345);
  // SendMessage returns only after the key is handled, so the text read next is already the
  // stepped one.
  const auto key = [&](UINT vk) {
    edit.SendMessage(WM_KEYDOWN, vk);
    return edit.GetWindowText();
  };
  EXPECT_EQ(key(VK_UP), "1.2346");
  EXPECT_EQ(key(VK_UP), "1.2347");
  EXPECT_EQ(key(VK_UP), "1.2347") << "held at the maximum";
  EXPECT_EQ(key(VK_DOWN), "1.2346");
  EXPECT_EQ(key(VK_DOWN), "1.2345");
  EXPECT_EQ(key(VK_DOWN), "1.2344");
  EXPECT_EQ(key(VK_DOWN), "1.2344") << "held at the minimum";
  CQrxNumEdit& qty = m_dlg.m_qtyEdit;
  qty.SetDelta(LONG{100});
  qty.SetValue(300);
  qty.SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(qty.GetWindowText(), "400");
}

TEST_F(QrxControls, ExchangeMovesNumbersAndItemDataBothWays) {
  // Added in reverse caption order on purpose: Limit sorts to index 0 and Market to 1, each
  // keeping its own data.
  m_combo.AddString("Market", 10031);
  m_combo.AddString("Limit", 10030);
  EXPECT_EQ(m_combo.GetItemData(0), 10030u) << "sorted by caption, data kept";
  m_dlg.m_qty = 300;
  // 25.125 is exact in binary, so showing 25.13 means halves round away from zero; rounding half
  // to even would give 25.12.
  m_dlg.m_price = 25.125;
  m_dlg.m_type = 10031;
  m_dlg.UpdateData(FALSE);
  EXPECT_EQ(m_dlg.m_qtyEdit.GetWindowText(), "300");
  EXPECT_EQ(m_dlg.m_priceEdit.GetWindowText(), "25.13");
  EXPECT_EQ(m_combo.GetCurSel(), 1);
  ASSERT_TRUE(m_dlg.UpdateData(TRUE));
  EXPECT_EQ(m_dlg.m_price, 25.125) << "unchanged text gives the exact value back";
  EXPECT_EQ(m_dlg.m_type, 10031u);

  m_dlg.m_qtyEdit.SetWindowText("450");
  m_dlg.m_priceEdit.SetWindowText("oops");
  EXPECT_EQ(m_combo.SelectItemData(10030), 0);
  // The miss sits between the good selection and the read, so getting 10030 below also shows that
  // a failed lookup leaves the selection alone.
  EXPECT_EQ(m_combo.SelectItemData(424242), -1);
  ASSERT_TRUE(m_dlg.UpdateData(TRUE));
  EXPECT_EQ(m_dlg.m_qty, 450);
  EXPECT_EQ(m_dlg.m_price, 0) << "no number reads as 0";
  EXPECT_EQ(m_dlg.m_type, 10030u);

  m_combo.ResetContent();
  // A value no item ever had, so an unchanged member can be told from one that was written.
  m_dlg.m_type = 10037;
  ASSERT_TRUE(m_dlg.UpdateData(TRUE));
  EXPECT_EQ(m_dlg.m_type, 10037u) << "an empty list leaves the member as it is";
}

TEST_F(QrxControls, SetDefaultMakesTheButtonTheDialogsDefault) {
  EXPECT_FALSE(m_ok.IsDefault());
  m_ok.SetDefault(TRUE);
  EXPECT_TRUE(m_ok.IsDefault());
  // The reply carries the button id in its low word and a flag in its high word, hence the mask.
  EXPECT_EQ(m_dlg.SendMessage(DM_GETDEFID) & 0xFFFF, IDOK);
  // Owner-drawn and default push button are values of the same style field, so the default state
  // cannot be stored there without losing the owner drawing.
  EXPECT_EQ(m_ok.GetButtonStyle(), static_cast<UINT>(BS_OWNERDRAW)) << "stays owner-drawn";
  m_ok.SetDefault(FALSE);
  EXPECT_FALSE(m_ok.IsDefault());
}

TEST_F(QrxControls, HoverEditIsLitWhileFocusedAndSelectsAllItsText) {
  CQrxHoverEdit edit;
  HWND symbol = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 10, 40, 60, 14, m_dlg.GetSafeHwnd(),
                               reinterpret_cast<HMENU>(300), nullptr, nullptr);
  ASSERT_TRUE(edit.SubclassWindow(symbol));
  edit.SetWindowText("IBM");
  m_dlg.ShowWindow(SW_SHOW);
  // Focus is parked on another edit first, so that the SetFocus below is a real change that lights
  // the control.
  CWnd::FromHandle(GetDlgItem(m_dlg.GetSafeHwnd(), kPrice))->SetFocus();
  EXPECT_FALSE(edit.IsLit());
  edit.SetFocus();
  EXPECT_TRUE(edit.IsLit());
  EXPECT_EQ(GetFocus(), edit.GetSafeHwnd()) << "the focus still arrives";
  edit.SelectAll();
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
  CWnd::FromHandle(GetDlgItem(m_dlg.GetSafeHwnd(), kPrice))->SetFocus();
  EXPECT_FALSE(edit.IsLit());
  // The wrapper is a local and goes away before TearDown destroys the window, so it has to detach
  // here.
  edit.UnsubclassWindow();
}

}  // namespace

namespace {

// A quantity edit with its up-down control beside it.
class SpinDlg : public CDialog {
 public:
  SpinDlg()
      : CDialog(ZorDialogTemplate{106, "Spin", 120, 40,
                                  {Control(ZorControlKind::Edit, kQty, "", 10),
                                   [] {
                                     auto c = ZorControlAt(ZorControlKind::Custom, 260, "", 60, 10, 10, 14);
                                     c.className = UPDOWN_CLASS;
                                     return c;
                                   }()}}) {}
  void DoDataExchange(CDataExchange* dx) override { DDX_qrxNumEdit(dx, kQty, m_edit, m_qty); }
  // The 260 here is the id of the up-down control in the template above, so the two must change
  // together.
  CQrxNumEdit m_edit{kQty, TRUE, 260, 0};
  LONG m_qty = 500;
};

TEST(QrxNumEditSpin, TheArrowsBesideTheEditStepIt) {
  SpinDlg dlg;
  ASSERT_TRUE(dlg.Create());
  dlg.ShowWindow(SW_SHOW);
  dlg.UpdateData(FALSE);
  dlg.m_edit.SetDelta(LONG{100});
  dlg.m_edit.SetMin(100);
  HWND spin = dlg.GetDlgItem(260)->m_hWnd;
  RECT r;
  GetClientRect(spin, &r);
  // One pixel below the top edge hits the upper arrow; the loop below clicks near the bottom edge
  // for the lower one.
  ASSERT_TRUE(zorui::ClickAt(spin, POINT{r.right / 2, 1}));
  EXPECT_EQ(dlg.m_edit.GetWindowText(), "600");
  // Five clicks go from 600 down to 100 and the sixth would reach 0, so it is the one that tests
  // the minimum.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(zorui::ClickAt(spin, POINT{r.right / 2, r.bottom - 2}));
  EXPECT_EQ(dlg.m_edit.GetWindowText(), "100") << "held at the minimum";
  dlg.UpdateData(TRUE);
  EXPECT_EQ(dlg.m_qty, 100);
  dlg.DestroyWindow();
}

}  // namespace
