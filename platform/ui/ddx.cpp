// Dialog data exchange between a dialog's members and its controls. Number
// text is read and written without the locale.
#include <charconv>

#include "ui/afxwin.h"
#include "window_layer.h"

namespace {

// Moves values between dialog members and controls, in the direction m_bSaveAndValidate gives:
// set, controls are read into members; clear, members are written to controls. Each DDX function
// first gets its control from PrepareCtrl. A missing control or a number that does not parse ends
// in Fail, whose throw abandons the rest of the exchange; members handled earlier keep their new
// values.
std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  if (!control) Fail();
  return control;
}

// Throws the pointer to the exchange itself, so a handler has to catch a CDataExchange*. Callers
// count on it not returning.
void CDataExchange::Fail() { throw this; }

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // Attaches on the first exchange only; later passes find the window handle set and leave the
  // control alone.
  if (!control.m_hWnd) control.SubclassWindow(dx->PrepareCtrl(id));
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = ZorGetWindowText(control);
  else
    SetWindowText(control, value.c_str());
}

void DDX_Text(CDataExchange* dx, int id, LONG& value) {
  HWND control = dx->PrepareCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    SetWindowText(control, std::to_string(value).c_str());
    return;
  }
  const std::string text = Trimmed(ZorGetWindowText(control));
  LONG parsed = 0;
  // std::from_chars rejects a leading plus, so it is skipped: "+5" reads as 5. A lone "+" is left
  // in place and fails to parse.
  const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), parsed);
  // The whole text must be a number in range: "12x" stops early and too many digits give an error.
  // The member is assigned only after this check.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    // Must come before Fail, which throws; it puts the user in the field to correct.
    SetFocus(control);
    dx->Fail();
  }
  value = parsed;
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  HWND control = dx->PrepareCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    char buffer[64];
    // Up to 15 significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. std::to_chars
    // writes no terminating NUL, hence the std::string built from the range.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    SetWindowText(control, error == std::errc() ? std::string(buffer, end).c_str() : "");
    return;
  }
  const std::string text = Trimmed(ZorGetWindowText(control));
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    SetFocus(control);
    dx->Fail();
  }
  value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(SendMessage(control, BM_GETCHECK, 0, 0));
  else
    SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND first = dx->PrepareCtrl(id);
  // Stays -1 when no button of the group is checked. When writing, a value of -1 matches no index
  // and unchecks them all.
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group: this button and the ones after it up to the next group.
  for (HWND w = first; w && (w == first || !(zorui::Style(w) & WS_GROUP)); w = GetWindow(w, GW_HWNDNEXT)) {
    // Other controls among the buttons are passed over without counting, so the index numbers
    // radio buttons only.
    if (!zorui::IsClass(w, WC_BUTTON)) continue;
    const DWORD type = zorui::Style(w) & BS_TYPEMASK;
    if (type != BS_AUTORADIOBUTTON && type != BS_RADIOBUTTON) continue;
    if (dx->m_bSaveAndValidate) {
      if (SendMessage(w, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      SendMessage(w, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  // The selection passes through as the control reports it, with no range check in either
  // direction; DDX_LBIndex does the same for list boxes.
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0));
  else
    SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(SendMessage(control, LB_GETCURSEL, 0, 0));
  else
    SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
