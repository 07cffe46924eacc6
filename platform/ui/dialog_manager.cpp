// The dialog manager: the keyboard of a dialog (Tab through the tab stops,
// Shift+Tab back, arrows through a group, Enter presses the focused push
// button or the default one, Escape is Cancel, a control's underlined
// letter reaches it) and the items of a dialog.
#include <algorithm>
#include <cctype>
#include <vector>

#include "window_layer.h"

namespace {

// A control the keyboard reaches: shown and enabled itself (its dialog may
// not be shown yet).
bool Reachable(HWND hwnd) { return (zorui::Style(hwnd) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// The next (or previous) of `items` after `from`, round the end; null when
// nothing qualifies.
HWND Cycle(const std::vector<HWND>& items, HWND from, bool previous, bool (*accept)(HWND)) {
  if (items.empty()) return nullptr;
  const int n = static_cast<int>(items.size());
  auto it = std::find(items.begin(), items.end(), from);
  int at = it == items.end() ? (previous ? n : -1) : static_cast<int>(it - items.begin());
  for (int step = 1; step <= n; ++step) {
    const int i = ((at + (previous ? -step : step)) % n + n) % n;
    if (accept(items[static_cast<size_t>(i)])) return items[static_cast<size_t>(i)];
  }
  return nullptr;
}

// The controls of a dialog in window order: its children, with the
// controls of a shown child that holds controls (WS_EX_CONTROLPARENT) in
// place of that child.
void AddItems(HWND parent, std::vector<HWND>& out) {
  for (HWND child : ZorWindowChildren(parent)) {
    if (GetWindowLongPtr(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
      if (zorui::Style(child) & WS_VISIBLE) AddItems(child, out);
    } else {
      out.push_back(child);
    }
  }
}

std::vector<HWND> DialogItems(HWND dialog) {
  std::vector<HWND> out;
  AddItems(dialog, out);
  return out;
}

bool IsTabStop(HWND hwnd) { return (zorui::Style(hwnd) & WS_TABSTOP) && Reachable(hwnd); }

void PressButton(HWND dialog, int id, HWND button) {
  SendMessage(dialog, WM_COMMAND, MakeCommandWParam(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The focus moves on to a control as Tab takes it there (an edit's text is
// selected, ready to be typed over).
void FocusAsTab(HWND control) {
  SetFocus(control);
  if (zorui::IsClass(control, WC_EDIT)) SendMessage(control, EM_SETSEL, 0, -1);
}

// The letter a control's "&" underlines, in lower case; 0 for none ("&&"
// is an ampersand). Only labels and buttons show theirs.
int Mnemonic(HWND control) {
  const bool label = zorui::IsClass(control, WC_STATIC) && !(zorui::Style(control) & SS_NOPREFIX);
  if (!label && !zorui::IsClass(control, WC_BUTTON)) return 0;
  const std::string text = ZorGetWindowText(control);
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return std::tolower(static_cast<unsigned char>(text[i + 1]));
    ++i;
  }
  return 0;
}

// A typed letter reaches the next control, after the focused one and round
// the end, that underlines it: a label hands the focus on to the control it
// names, a button is clicked. False when no control has that letter.
bool TakeMnemonic(HWND dialog, HWND focus, UINT ch) {
  if (ch < 0x20 || ch >= 0x80) return false;
  const int letter = std::tolower(static_cast<int>(ch));
  const std::vector<HWND> children = DialogItems(dialog);
  auto at = std::find(children.begin(), children.end(), focus);
  const size_t start = at == children.end() ? 0 : static_cast<size_t>(at - children.begin()) + 1;
  HWND found = nullptr;
  for (size_t k = 0; k < children.size() && !found; ++k) {
    HWND c = children[(start + k) % children.size()];
    if (Reachable(c) && Mnemonic(c) == letter) found = c;
  }
  if (!found) return false;
  const bool button = zorui::IsClass(found, WC_BUTTON) && (zorui::Style(found) & BS_TYPEMASK) != BS_GROUPBOX;
  if (button) {
    SendMessage(found, BM_CLICK, 0, 0);
  } else if (HWND next = GetNextDlgTabItem(dialog, found, FALSE)) {
    FocusAsTab(next);
  }
  return true;
}

// Whether the focused control takes typed characters itself.
bool WantsChars(HWND focus) { return focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS); }

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  return Cycle(DialogItems(dialog), control, previous != FALSE, IsTabStop);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> children = DialogItems(dialog);
  auto at = std::find(children.begin(), children.end(), control);
  if (at == children.end()) return nullptr;
  // The group: from the nearest control at or before this one that starts
  // a group, to the next that starts one.
  auto first = at;
  while (first != children.begin() && !(zorui::Style(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != children.end() && !(zorui::Style(*last) & WS_GROUP)) ++last;
  const std::vector<HWND> group(first, last);
  HWND next = Cycle(group, control, previous != FALSE, Reachable);
  return next ? next : control;
}

namespace zorui {

bool DialogKey(HWND dialog, HWND focus, UINT key) {
  switch (key) {
    case VK_TAB: {
      const BOOL back = GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE;
      if (HWND next = GetNextDlgTabItem(dialog, focus, back)) FocusAsTab(next);
      return true;
    }
    case VK_RETURN: {
      if (focus && IsPushButton(focus)) {
        PressButton(dialog, GetDlgCtrlID(focus), focus);
        return true;
      }
      if (focus && IsClass(focus, WC_EDIT) && (Style(focus) & ES_MULTILINE) && (Style(focus) & 0x1000 /* ES_WANTRETURN */))
        return false;
      const int id = static_cast<int>(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF);
      HWND button = GetDlgItem(dialog, id);
      if (button && !IsWindowEnabled(button)) return true;  // a disabled default does nothing
      PressButton(dialog, id ? id : IDOK, button);
      return true;
    }
    case VK_ESCAPE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return true;
      PressButton(dialog, IDCANCEL, cancel);
      return true;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
      if (!focus || !IsClass(focus, WC_BUTTON)) return false;
      HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_UP || key == VK_LEFT);
      if (next && next != focus) {
        SetFocus(next);
        if ((Style(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace zorui

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !zorui::Dialog(dialog)) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR && msg->message != WM_SYSCHAR) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  HWND focus = msg->hwnd == dialog ? GetFocus() : msg->hwnd;
  const UINT key = static_cast<UINT>(msg->wParam);
  switch (msg->message) {
    case WM_KEYDOWN:
      // A control that asks for every key gets it (an auto-complete edit
      // while its drop-down shows).
      if (focus && (SendMessage(focus, WM_GETDLGCODE, key, 0) & DLGC_WANTALLKEYS)) return FALSE;
      return zorui::DialogKey(dialog, focus, key) ? TRUE : FALSE;
    case WM_SYSCHAR:
      // Alt with a letter: the dialog's, whether a control has it or not,
      // unless the control takes every key (a hot-key control).
      if (focus && (SendMessage(focus, WM_GETDLGCODE, key, 0) & DLGC_WANTALLKEYS)) return FALSE;
      if (!TakeMnemonic(dialog, focus, key)) MessageBeep(0);
      return TRUE;
    default:
      // A letter where the focused control takes none is a mnemonic too.
      return !WantsChars(focus) && TakeMnemonic(dialog, focus, key) ? TRUE : FALSE;
  }
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (!button) return FALSE;
  SendMessage(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  return button ? static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  bool any = false;
  for (int id = first; id <= last; ++id) {
    if (HWND button = GetDlgItem(dialog, id)) {
      SendMessage(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
      any = true;
    }
  }
  return any ? TRUE : FALSE;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, size));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}
