// Dialogs from templates: the "#32770" window class, its default handling
// (the default button, WM_CLOSE as Cancel, the focus it keeps), the making
// of a dialog and its controls in dialog units, and the modal run.
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "ui/cursor.h"
#include "window_layer.h"

namespace {

using zorui::DialogData;

// The entry shares the data with whoever looked it up, so a caller's copy stays valid after
// ForgetDialog removes the entry.
struct Dialogs {
  std::mutex lock;
  std::unordered_map<HWND, std::shared_ptr<DialogData>> byWindow;
};

Dialogs& Table() {
  static auto* table = new Dialogs;
  return *table;
}

// Win32's MulDiv: rounded to the nearest, halves away from zero.
LONG MulDiv(LONG value, LONG numerator, LONG denominator) {
  // The product is formed in double, so it cannot overflow LONG. For example 7 * 6 / 4 is 10.5 and
  // gives 11, and -7 gives -11.
  const double v = static_cast<double>(value) * numerator / denominator;
  return static_cast<LONG>(std::lround(v));
}

LRESULT PressButton(HWND dialog, int id) {
  return SendMessage(dialog, WM_COMMAND, MakeCommandWParam(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetDefaultButton(HWND dialog, DialogData& data, UINT id) {
  // The old default is demoted before the new one is promoted, so passing the current id again
  // ends with it still the default. The type checks leave owner-drawn buttons, check boxes and the
  // like with their own style.
  if (HWND old = GetDlgItem(dialog, static_cast<int>(data.defId));
      old && (zorui::Style(old) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
    SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  data.defId = id;
  if (HWND now = GetDlgItem(dialog, static_cast<int>(id));
      now && (zorui::Style(now) & BS_TYPEMASK) == BS_PUSHBUTTON)
    SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT DefDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, DialogData& data) {
  switch (message) {
    // Reached only by a dialog without a procedure, since DialogWindowProc returns the procedure's
    // own answer to this message. TRUE lets MakeDialog set the first focus.
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: PressButton(dialog, IDCANCEL); return 0;
    // The id sits in the low word and the flag in the high one: a default of 1 answers 0x534B0001,
    // so callers mask with 0xFFFF to get the id back.
    case DM_GETDEFID: return static_cast<LRESULT>(data.defId | (0x534Bu << 16));  // DC_HASDEFID
    case DM_SETDEFID: SetDefaultButton(dialog, data, static_cast<UINT>(wParam)); return TRUE;
    case WM_NEXTDLGCTL: {
      // A non-zero low word of lParam makes wParam the window to focus; otherwise wParam is a
      // direction, zero for the next tab stop and anything else for the previous one.
      HWND to = (lParam & 0xFFFF) ? reinterpret_cast<HWND>(wParam)
                                  : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (to) {
        SetFocus(to);
        if (zorui::IsClass(to, WC_EDIT)) SendMessage(to, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_SETFOCUS: {
      // The remembered control may have been destroyed or moved elsewhere, so it is used only
      // while it is still inside the dialog; the first tab stop stands in for it.
      HWND to = data.lastFocus && IsChild(dialog, data.lastFocus) ? data.lastFocus
                                                                   : GetNextDlgTabItem(dialog, nullptr, FALSE);
      if (to) SetFocus(to);
      return 0;
    }
    default: return DefWindowProc(dialog, message, wParam, lParam);
  }
}

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Binds the data to the handle before the procedure can be called: messages that come earlier
  // find no entry and go to DefWindowProc. The creation parameter points to the caller's
  // shared_ptr, which is copied into the table here.
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    auto* made = static_cast<std::shared_ptr<DialogData>*>(cs->lpCreateParams);
    if (made) {
      std::lock_guard<std::mutex> guard(Table().lock);
      Table().byWindow[dialog] = *made;
    }
    return TRUE;
  }
  // This copy keeps the data alive through the call below, even if the procedure destroys the
  // dialog and its table entry goes.
  std::shared_ptr<DialogData> data = zorui::Dialog(dialog);
  if (!data) return DefWindowProc(dialog, message, wParam, lParam);
  if (data->proc) {
    // A notification's answer is the one the procedure leaves in DWLP_MSGRESULT.
    if (message == WM_NOTIFY) SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = data->proc(dialog, message, wParam, lParam);
    if (message == WM_NOTIFY && handled) return GetWindowLongPtr(dialog, DWLP_MSGRESULT);
    // WM_INITDIALOG's answer is the procedure's: FALSE, it set the focus itself.
    if (handled || message == WM_INITDIALOG) return handled;
  }
  return DefDialogProc(dialog, message, wParam, lParam, *data);
}

// Runs as the binary is loaded, so the class is registered without any explicit call before a
// dialog is made. The extra window bytes hold the DWLP_ values such as the message result.
__attribute__((constructor)) void RegisterDialogClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = DialogWindowProc;
  wc.lpszClassName = WC_DIALOG;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.cbWndExtra = DLGWINDOWEXTRA;
  RegisterClass(&wc);
}

// The class name is borrowed. For a Custom control it points into the template's own string, so
// the value must not outlive that template.
struct KindClass {
  const char* className;
  DWORD style;
  bool tabStop;
};

KindClass ClassOf(const ZorControlTemplate& c) {
  switch (c.kind) {
    case ZorControlKind::PushButton: return {WC_BUTTON, BS_PUSHBUTTON, true};
    case ZorControlKind::DefPushButton: return {WC_BUTTON, BS_DEFPUSHBUTTON, true};
    case ZorControlKind::OwnerDrawButton: return {WC_BUTTON, BS_OWNERDRAW, true};
    case ZorControlKind::GroupBox: return {WC_BUTTON, BS_GROUPBOX, false};
    // Only the radio button that starts a group is a tab stop; the arrow keys reach the others
    // within the group.
    case ZorControlKind::AutoRadioButton: return {WC_BUTTON, BS_AUTORADIOBUTTON, c.group};
    case ZorControlKind::AutoCheckBox: return {WC_BUTTON, BS_AUTOCHECKBOX, true};
    case ZorControlKind::Static: return {WC_STATIC, SS_LEFT, false};
    case ZorControlKind::Icon: return {WC_STATIC, SS_ICON, false};
    case ZorControlKind::Bitmap: return {WC_STATIC, SS_BITMAP, false};
    case ZorControlKind::Frame: return {WC_STATIC, SS_BLACKFRAME, false};
    case ZorControlKind::Edit: return {WC_EDIT, ES_LEFT | ES_AUTOHSCROLL, true};
    case ZorControlKind::ComboBox: return {WC_COMBOBOX, CBS_DROPDOWNLIST, true};
    case ZorControlKind::ListBox: return {WC_LISTBOX, 0, true};
    case ZorControlKind::ListView: return {WC_LISTVIEW, LVS_REPORT, true};
    case ZorControlKind::Progress: return {PROGRESS_CLASS, 0, false};
    case ZorControlKind::Custom: return {c.className.c_str(), 0, false};
  }
  return {WC_STATIC, 0, false};
}

// Converts the two corners rather than the size, so controls that share an edge in dialog units
// share it in pixels. With baseX 6, x 5 and cx 5 give left 8 (from 7.5) and right 15: 7 pixels
// wide, where converting the width alone would give 8.
RECT DialogUnits(const DialogData& data, int x, int y, int cx, int cy) {
  return RECT{MulDiv(x, data.baseX, 4), MulDiv(y, data.baseY, 8), MulDiv(x + cx, data.baseX, 4),
              MulDiv(y + cy, data.baseY, 8)};
}

// Makes the window and its controls and sends WM_INITDIALOG; null when a
// control cannot be made (the window is gone again then).
HWND MakeDialog(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc, LPARAM param, bool modal,
                std::shared_ptr<DialogData>& data) {
  data = std::make_shared<DialogData>();
  data->resource = resource;
  data->proc = proc;
  data->modal = modal;
  // Fixed base units for the layer's dialog font, scaled by the point size.
  data->baseX = static_cast<int>(std::lround(6.0 * resource.fontPoints / 8));
  // An 8 point font gives units of 6 by 13; 10 points give 8 (from 7.5) by 16 (from 16.25).
  data->baseY = static_cast<int>(std::lround(13.0 * resource.fontPoints / 8));
  for (const auto& c : resource.controls)
    if (c.kind == ZorControlKind::DefPushButton) {
      // The first default button in the template wins; later ones do not change the id that Enter
      // presses.
      data->defId = static_cast<UINT>(c.id);
      break;
    }

  // Kept hidden until the controls exist and WM_INITDIALOG has run, so no half-built dialog is
  // seen. The callers show it afterwards.
  const DWORD style = resource.style & ~WS_VISIBLE;
  // A top-level dialog is owned by the top-level window of its parent.
  if (parent && !(style & WS_CHILD)) parent = GetAncestorTopLevel(parent);
  const DWORD exStyle = resource.exStyle | ((resource.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  // The template's size is that of the client area; the frame and caption are added around it. The
  // adjusted left and top can be negative, hence the subtractions for width and height.
  RECT client = DialogUnits(*data, 0, 0, resource.width, resource.height);
  RECT frame = client;
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  POINT at{MulDiv(resource.x, data->baseX, 4), MulDiv(resource.y, data->baseY, 8)};
  if (resource.style & DS_CENTER) {
    RECT over;
    // A top-level dialog is centred over its owner, a child or an ownerless one over the desktop.
    // An 800 pixel wide area from 0 puts a 300 pixel wide dialog at 250.
    GetWindowRect(parent && !(style & WS_CHILD) ? GetAncestorTopLevel(parent) : GetDesktopWindow(), &over);
    at = POINT{over.left + (over.right - over.left - width) / 2, over.top + (over.bottom - over.top - height) / 2};
    if (style & WS_CHILD) ScreenToClient(parent, &at);
  } else if (parent && !(style & WS_CHILD)) {
    // The template gives the position relative to the owner's client area, but a top-level window
    // is placed in screen coordinates.
    ClientToScreen(parent, &at);
  }
  // Passes the address of the shared_ptr itself. DialogWindowProc reads it while this call is
  // still running, so the local reference need not live any longer.
  const HWND dialog = CreateWindowEx(exStyle, WC_DIALOG, resource.caption.c_str(), style, at.x, at.y, width, height,
                                     parent, nullptr, nullptr, &data);
  if (!dialog) return nullptr;
  const HFONT font = zorui::TemplateFont(resource.fontFace, resource.fontPoints);
  SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const ZorControlTemplate& c : resource.controls) {
    const KindClass kind = ClassOf(c);
    // The styles are combined with OR, so a template can add bits to those of its kind but cannot
    // clear them.
    DWORD childStyle = kind.style | c.style | WS_CHILD;
    if (!c.hidden) childStyle |= WS_VISIBLE;
    if (c.disabled) childStyle |= WS_DISABLED;
    if (c.group) childStyle |= WS_GROUP;
    if (kind.tabStop) childStyle |= WS_TABSTOP;
    const RECT r = DialogUnits(*data, c.x, c.y, c.cx, c.cy);
    const HWND control =
        CreateWindowEx(c.exStyle, kind.className, c.text.c_str(), childStyle, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), nullptr, nullptr);
    if (!control) {
      // Destroying the dialog takes the controls made so far with it.
      DestroyWindow(dialog);
      return nullptr;
    }
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  const LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The procedure may have destroyed the dialog while handling WM_INITDIALOG; callers then see
  // null, as for a failed creation.
  if (!IsWindow(dialog)) return nullptr;
  // The procedure can also have destroyed the first control or ended the dialog, and then the
  // focus is left alone.
  if (focusFirst && first && IsWindow(first) && !data->ended) SetFocus(first);
  return dialog;
}

// The loop of a dialog on the screen: the dialog manager sees each key.
void RunOnScreen(HWND dialog, const DialogData& data) {
  // The condition is tested only between messages, so an end set from another thread needs a
  // posted message to be noticed.
  while (!data.ended && IsWindow(dialog)) {
    MSG msg;
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      return;
    }
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

}  // namespace

namespace zorui {

std::shared_ptr<DialogData> Dialog(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Table().lock);
  auto it = Table().byWindow.find(hwnd);
  return it == Table().byWindow.end() ? nullptr : it->second;
}

void ForgetDialog(HWND hwnd) {
  // Declared before the guard and therefore destroyed after it: if this is the last reference, the
  // data's destructor runs with the table unlocked and may itself call back into it.
  std::shared_ptr<DialogData> gone;  // released outside the lock
  std::lock_guard<std::mutex> guard(Table().lock);
  auto it = Table().byWindow.find(hwnd);
  if (it == Table().byWindow.end()) return;
  gone = std::move(it->second);
  Table().byWindow.erase(it);
}

}  // namespace zorui

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  auto data = zorui::Dialog(dialog);
  if (!data || !rect) return FALSE;
  *rect = DialogUnits(*data, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return TRUE;
}

const ZorDialogTemplate* ZorDialogResource(HWND dialog) {
  auto data = zorui::Dialog(dialog);
  return data ? &data->resource : nullptr;  // lives as long as the window
}

HWND ZorCreateDialog(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc, LPARAM param) {
  std::shared_ptr<DialogData> data;
  const HWND dialog = MakeDialog(resource, parent, proc, param, false, data);
  // MakeDialog removed WS_VISIBLE, so the template's original style decides here whether a
  // modeless dialog is shown.
  if (dialog && (resource.style & WS_VISIBLE) && !data->ended) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

INT_PTR ZorDialogBox(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc, LPARAM param) {
  const HWND owner = parent ? GetAncestorTopLevel(parent) : nullptr;
  // Where the user was: the focus comes back there when the dialog ends.
  const HWND before = GetFocus();
  std::shared_ptr<DialogData> data;
  const HWND dialog = MakeDialog(resource, parent, proc, param, true, data);
  if (!dialog) return -1;
  // The owner takes no input while the dialog runs.
  const bool ownerDisabled = owner && IsWindowEnabled(owner) && EnableWindow(owner, FALSE) == FALSE;
  if (ownerDisabled) data->disabledOwner = owner;
  if (!data->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  if (!data->ended && IsWindow(dialog)) {
    // The driver acts first; whatever it leaves open falls through to the loop below.
    if (IZorWindowDriver* driver = zorui::Driver()) driver->RunModal(dialog);
  }
  while (!data->ended && IsWindow(dialog)) {
    if (ZorScreenActive()) {
      RunOnScreen(dialog, *data);
      if (!data->ended && IsWindow(dialog)) EndDialog(dialog, IDCANCEL);  // the thread is quitting
    } else {
      // Nobody can answer it: cancelled, as by Escape.
      PressButton(dialog, IDCANCEL);
      if (!data->ended && IsWindow(dialog)) EndDialog(dialog, IDCANCEL);
    }
  }
  // A dialog destroyed without EndDialog has no result and reports -1, the same as one that could
  // not be made.
  const INT_PTR result = data->ended ? data->result.load() : -1;
  data->disabledOwner = nullptr;
  // Repeats harmlessly what EndDialog does on this thread. It is needed when the dialog was
  // destroyed directly or ended from another thread. It comes before DestroyWindow so that the
  // owner can become active.
  if (ownerDisabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  // The focus goes back only if nothing has taken it meanwhile and the old window can still hold
  // it within the active top-level window.
  if (before && !GetFocus() && IsWindow(before) && IsWindowVisible(before) && IsWindowEnabled(before) &&
      GetAncestorTopLevel(before) == GetActiveWindow())
    SetFocus(before);
  return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  auto data = zorui::Dialog(dialog);
  if (!data || !IsWindow(dialog)) return FALSE;
  // Stored before the flag, so that a loop which stops on `ended` finds the result in place.
  data->result = result;
  data->ended = true;
  // Only the dialog's own thread touches the owner and the display. From another thread the flag
  // is set and the loop woken, and ZorDialogBox then does the rest. The window is hidden here, not
  // destroyed.
  if (GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId()) {
    // The owner takes input again before the dialog hides, so that it becomes the active window.
    if (HWND owner = std::exchange(data->disabledOwner, nullptr); owner && IsWindow(owner)) EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
  } else {
    PostMessage(dialog, WM_NULL, 0, 0);  // wakes the dialog's loop
  }
  return TRUE;
}
