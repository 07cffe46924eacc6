// The colour dialog: basic colour swatches (owner-drawn buttons) and the
// red, green and blue edits, which a swatch's click fills; OK takes the
// edits.
#include <algorithm>
#include <charconv>
#include <string>

#include "ui/commdlg.h"

namespace {

// A swatch's control id less IDC_COLOR_BASIC is its index here, so the order also fixes where each
// colour stands in the dialog.
constexpr COLORREF kBasic[kBasicColorCount] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

ZorDialogTemplate ColorTemplate() {
  ZorDialogTemplate t{0, "Color", 164, 120, {}};
  t.style |= DS_CENTER;
  t.controls.push_back(ZorControlAt(ZorControlKind::Static, IDC_STATIC, "&Basic colors:", 7, 7, 150, 8));
  for (int i = 0; i < kBasicColorCount; ++i) {
    // Eight swatches to a row: number 9, the bright red, goes to column 1 of row 1, at x 7 + 19 =
    // 26 and y 18 + 17 = 35.
    ZorControlTemplate c = ZorControlAt(ZorControlKind::OwnerDrawButton, IDC_COLOR_BASIC + i, "", 7 + (i % 8) * 19,
                                        18 + (i / 8) * 17, 16, 14);
    c.group = i == 0;
    t.controls.push_back(c);
  }
  const char* labels[] = {"&Red:", "&Green:", "Bl&ue:"};
  for (int i = 0; i < 3; ++i) {
    t.controls.push_back(ZorControlAt(ZorControlKind::Static, IDC_STATIC, labels[i], 7, 57 + i * 16, 30, 8));
    // The ids count up from IDC_COLOR_RED in the order red, green, blue; Show, Read and OnCommand
    // rely on that.
    ZorControlTemplate e = ZorControlAt(ZorControlKind::Edit, IDC_COLOR_RED + i, "", 40, 55 + i * 16, 30, 12, ES_NUMBER);
    e.group = true;
    t.controls.push_back(e);
  }
  t.controls.push_back(ZorControlAt(ZorControlKind::Static, IDC_COLOR_SAMPLE, "", 90, 55, 67, 44, SS_OWNERDRAW));
  t.controls.push_back(ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", 50, 102, 50, 14));
  t.controls.push_back(ZorControlAt(ZorControlKind::PushButton, IDCANCEL, "Cancel", 107, 102, 50, 14));
  return t;
}

// m_colour is the last colour picked or accepted, while the edits may hold something newer or
// unreadable. OnOK moves the edits into m_colour, and ChooseColor reads it after the dialog ends.
class CColorDlg : public CDialog {
 public:
  explicit CColorDlg(COLORREF colour, CWnd* parent) : CDialog(ColorTemplate(), parent), m_colour(colour) {}
  COLORREF m_colour;

 protected:
  BOOL OnInitDialog() override {
    Show();
    return TRUE;
  }
  void OnOK() override {
    COLORREF c = 0;
    // Bad input keeps the dialog open. The beep is made here because Read also runs at each
    // repaint of the sample, where a half-typed number is normal.
    if (!Read(c)) {
      MessageBeep(0);
      return;
    }
    m_colour = c;
    EndDialog(IDOK);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const WORD code = static_cast<WORD>(wParam >> 16);
    if (code == BN_CLICKED && id >= IDC_COLOR_BASIC && id < IDC_COLOR_BASIC + kBasicColorCount) {
      m_colour = kBasic[id - IDC_COLOR_BASIC];
      Show();
      return TRUE;
    }
    // Changes made while Show fills the edits are passed over, as the sample would otherwise be
    // read from a mix of old and new parts. Show repaints it once at the end.
    if (code == EN_CHANGE && id >= IDC_COLOR_RED && id <= IDC_COLOR_BLUE && !m_showing) {
      if (CWnd* sample = GetDlgItem(IDC_COLOR_SAMPLE)) sample->Invalidate();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnDrawItem(int id, DRAWITEMSTRUCT* draw) override {
    CDC* dc = CDC::FromHandle(draw->hDC);
    COLORREF c = 0;
    if (id >= IDC_COLOR_BASIC && id < IDC_COLOR_BASIC + kBasicColorCount) {
      c = kBasic[id - IDC_COLOR_BASIC];
    } else if (id == IDC_COLOR_SAMPLE) {
      // While an edit is empty or out of range the sample shows m_colour instead.
      if (!Read(c)) c = m_colour;
    } else {
      Default();
      return;
    }
    dc->FillSolidRect(draw->rcItem, GetSysColor(COLOR_BTNSHADOW));
    // The two pixels left round the colour stay in the shadow colour and serve as the frame.
    RECT inner{draw->rcItem.left + 2, draw->rcItem.top + 2, draw->rcItem.right - 2, draw->rcItem.bottom - 2};
    dc->FillSolidRect(inner, c);
    if (draw->itemState & ODS_FOCUS) dc->FrameRect(draw->rcItem, GetSysColor(COLOR_WINDOWTEXT));
  }

 private:
  void Show() {
    m_showing = true;
    const int parts[] = {GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)};
    for (int i = 0; i < 3; ++i)
      if (CWnd* e = GetDlgItem(IDC_COLOR_RED + i)) e->SetWindowText(std::to_string(parts[i]));
    m_showing = false;
    if (CWnd* sample = GetDlgItem(IDC_COLOR_SAMPLE)) sample->Invalidate();
  }
  // The three edits as a colour; false (with a beep) when one is not 0-255.
  bool Read(COLORREF& out) const {
    int parts[3];
    for (int i = 0; i < 3; ++i) {
      CWnd* e = GetDlgItem(IDC_COLOR_RED + i);
      const std::string text = e ? e->GetWindowText() : std::string();
      // An empty edit fails in from_chars, "12a" fails because parsing stops before the end, and
      // "300" fails the range test. out is left untouched on failure.
      int v = -1;
      auto r = std::from_chars(text.data(), text.data() + text.size(), v);
      if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0 || v > 255) return false;
      parts[i] = v;
    }
    out = RGB(parts[0], parts[1], parts[2]);
    return true;
  }
  bool m_showing = false;
};

}  // namespace

// rgbResult is written only after OK, so cancelling keeps the caller's colour. Without CC_RGBINIT
// the dialog starts from black.
BOOL ChooseColor(CHOOSECOLOR* choose) {
  if (!choose) return FALSE;
  CColorDlg dialog((choose->Flags & CC_RGBINIT) ? choose->rgbResult : RGB(0, 0, 0),
                   choose->hwndOwner ? CWnd::FromHandle(choose->hwndOwner) : nullptr);
  if (dialog.DoModal() != IDOK) return FALSE;
  choose->rgbResult = dialog.m_colour;
  return TRUE;
}
