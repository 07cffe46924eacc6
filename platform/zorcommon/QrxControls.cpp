/*
 * Provides edit, button and combo controls, a numeric edit stepped by arrow keys or an up-down
 * control, and the DDX functions that move their values. The numeric edit keeps the exact number
 * beside the text it wrote, so a value survives being shown with fewer decimals. Keys and spin
 * clicks both end in Step, which reads, changes, rounds, limits and rewrites the value.
 */
#include "zorcommon/QrxControls.h"

#include "ui/spin.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Formats 1 and 3 show whole numbers and ignore the decimal places.
bool Whole(int format) { return format == 1 || format == 3; }

int ClampPlaces(int places) { return std::clamp(places, 0, 15); }

// The value rounded as the format shows it.
double Rounded(double value, int format, int places) {
  if (Whole(format)) return std::round(value);
  const double scale = std::pow(10.0, ClampPlaces(places));
  return std::round(value * scale) / scale;
}

std::string Format(double value, int format, int places) {
  char buffer[400];
  std::to_chars_result r;
  if (Whole(format)) {
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(std::llround(value)));
  } else {
    // Rounding first sends halves away from zero: 0.125 at 2 places becomes 12.5, then 13, then
    // 0.13. A result of zero is replaced by 0.0 to drop a minus sign, so -0.004 shows as "0.00".
    const double shown = Rounded(value, format, places);
    r = std::to_chars(buffer, buffer + sizeof buffer, shown == 0 ? 0.0 : shown, std::chars_format::fixed,
                      ClampPlaces(places));
  }
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string();
}

}  // namespace

void CQrxHoverEdit::OnSetFocus(CWnd*) {
  Default();
  m_bLit = TRUE;
  Invalidate();
}

void CQrxHoverEdit::OnKillFocus(CWnd*) {
  Default();
  m_bLit = FALSE;
  Invalidate();
}

// Focus messages go to the two handlers and stop here. The handlers call Default themselves, so
// passing the message on as well would process it twice.
LRESULT CQrxHoverEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    CWnd* other = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    if (message == WM_SETFOCUS)
      OnSetFocus(other);
    else
      OnKillFocus(other);
    return 0;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// Passing FALSE changes only this button's style; the parent's default id stays as it is.
void CQrxHoverButton::SetDefault(BOOL isDefault) {
  if (isDefault) {
    if (CWnd* parent = GetParent()) parent->SendMessage(DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID()));
  }
  SendMessage(BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

BOOL CQrxHoverButton::IsDefault() const { return (SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON) != 0; }

int CQrxHoverCombo::AddString(const std::string& text, DWORD_PTR data) {
  const int index = CComboBox::AddString(text);
  if (index >= 0) SetItemData(index, data);
  return index;
}

// Selects the first item with this data. Without a match the current selection stays and -1 comes
// back.
int CQrxHoverCombo::SelectItemData(DWORD_PTR data) {
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    if (GetItemData(i) == data) return SetCurSel(i);
  }
  return -1;
}

namespace {

// The up-down control of a numeric edit: its arrows step the edit.
class NumEditSpin : public CSpinButtonCtrl {
 public:
  explicit NumEditSpin(CQrxNumEdit* edit) : m_edit(edit) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_LBUTTONDOWN) return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    CRect r;
    GetClientRect(&r);
    // The high word of lParam is the signed y position. In a control 20 pixels high, y = 9 steps
    // up and y = 10 steps down.
    const int direction = static_cast<SHORT>((lParam >> 16) & 0xFFFF) < r.Height() / 2 ? 1 : -1;
    const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    m_edit->Step(direction);
    return result;
  }

 private:
  CQrxNumEdit* m_edit;
};

}  // namespace

CQrxNumEdit::CQrxNumEdit(UINT, BOOL integer, UINT spinId, int decimalPlaces)
    : m_format(integer ? 1 : 0), m_places(ClampPlaces(decimalPlaces)), m_spinId(spinId) {}

CQrxNumEdit::~CQrxNumEdit() {
  // The spin window may outlive this edit. Detaching it keeps its messages from reaching a
  // NumEditSpin that is about to go, along with the edit it points to.
  if (m_spin && m_spin->m_hWnd) m_spin->UnsubclassWindow();
}

void CQrxNumEdit::PreSubclassWindow() {
  CEdit::PreSubclassWindow();
  // A spin id of 0 means no up-down control. Otherwise the spin window must already exist when the
  // edit is attached, since it is looked up only here.
  if (m_spinId == 0 || m_spin) return;
  HWND parent = ::GetParent(m_hWnd);
  HWND spin = parent ? ::GetDlgItem(parent, static_cast<int>(m_spinId)) : nullptr;
  // A window that already belongs to a permanent CWnd object is left to that object.
  if (!spin || CWnd::FromHandlePermanent(spin)) return;
  auto bound = std::make_unique<NumEditSpin>(this);
  if (bound->SubclassWindow(spin)) m_spin = std::move(bound);
}

void CQrxNumEdit::SetFormat(int format) { m_format = format; }
int CQrxNumEdit::GetFormat() const { return m_format; }
void CQrxNumEdit::SetNumDecimalPlaces(int places) { m_places = ClampPlaces(places); }
int CQrxNumEdit::GetNumDecimalPlaces() const { return m_places; }
void CQrxNumEdit::SetDelta(LONG delta) { m_delta = delta; }
void CQrxNumEdit::SetDelta(double delta) { m_delta = delta; }
double CQrxNumEdit::GetDelta() const { return m_delta; }
void CQrxNumEdit::SetMin(double min) {
  m_min = min;
  m_hasMin = true;
}
void CQrxNumEdit::SetMax(double max) {
  m_max = max;
  m_hasMax = true;
}

void CQrxNumEdit::SetValue(double value) {
  // Kept before the text goes in: the parent's EN_CHANGE handler may read it.
  m_written = value;
  m_writtenText = Format(value, m_format, m_places);
  m_hasWritten = true;
  SetWindowText(m_writtenText);
}

bool CQrxNumEdit::GetValue(double& value) const {
  const std::string text = GetWindowText();
  double v = 0;
  // While the text is still the one SetValue wrote, the exact number is returned: 1.23456 at 2
  // places shows "1.23" but reads back as 1.23456. Once the text differs, it is parsed instead.
  if (m_hasWritten && text == m_writtenText) {
    v = m_written;
  } else {
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole trimmed text must be one finite number, so "12abc" fails where a prefix parse
    // would give 12. Failure sets the value to 0, without applying the limits.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) {
      value = 0;
      return false;
    }
  }
  // A number outside the limits is not a failure: it reads as the nearest limit, and the text on
  // screen stays as typed.
  if (m_hasMin && v < m_min) v = m_min;
  if (m_hasMax && v > m_max) v = m_max;
  value = v;
  return true;
}

void CQrxNumEdit::SelectAll() { SetSel(0, -1); }

void CQrxNumEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN) {
    CEdit::OnKeyDown(key, repeat, flags);
    return;
  }
  Step(key == VK_UP ? 1 : -1);
}

void CQrxNumEdit::Step(int direction) {
  if (!IsWindowEnabled() || (GetStyle() & ES_READONLY)) return;
  double v = 0;
  // The result is ignored on purpose of stepping from empty or unreadable text, which counts as 0:
  // one step up with a delta of 5 gives 5, if the limits allow it.
  GetValue(v);
  v = Rounded(direction > 0 ? v + m_delta : v - m_delta, m_format, m_places);
  // The limits are applied after rounding, so rounding can't carry the value past them.
  if (m_hasMin && v < m_min) v = m_min;
  if (m_hasMax && v > m_max) v = m_max;
  SetValue(v);
  SetSel(0, -1);
}

void DDX_qrxNumEdit(CDataExchange* dx, int id, CQrxNumEdit& edit, LONG& value) {
  // The first exchange binds the edit to its control; later ones find the window and skip this.
  if (!edit.GetSafeHwnd()) DDX_Control(dx, id, edit);
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    edit.GetValue(v);
    // Clamped while still a double, so the rounded number fits a LONG. Unreadable text stores 0,
    // as GetValue's result is not checked.
    value = static_cast<LONG>(std::llround(std::clamp(v, -2147483648.0, 2147483647.0)));
  } else {
    edit.SetValue(value);
  }
}

void DDX_qrxNumEdit(CDataExchange* dx, int id, CQrxNumEdit& edit, double& value) {
  if (!edit.GetSafeHwnd()) DDX_Control(dx, id, edit);
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    edit.GetValue(v);
    value = v;
  } else {
    edit.SetValue(value);
  }
}

void DDX_qrxCBItemData(CDataExchange* dx, int id, ULONG& value) {
  HWND box = dx->PrepareCtrl(id);
  if (!box) return;
  if (dx->m_bSaveAndValidate) {
    const LRESULT sel = ::SendMessage(box, CB_GETCURSEL, 0, 0);
    // With nothing selected, the caller's value is left unchanged.
    if (sel >= 0) value = static_cast<ULONG>(::SendMessage(box, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
    return;
  }
  const LRESULT n = ::SendMessage(box, CB_GETCOUNT, 0, 0);
  // Stays -1 when no item's data matches, and selecting -1 clears the combo box.
  LRESULT found = -1;
  for (LRESULT i = 0; i < n && found < 0; ++i) {
    if (static_cast<ULONG>(::SendMessage(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == value) found = i;
  }
  ::SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}
