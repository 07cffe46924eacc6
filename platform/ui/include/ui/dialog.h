// Dialogs from templates, in the Win32 shape: a template in dialog units
// becomes a top-level window of class "#32770" with one child per control;
// the dialog manager gives it the keyboard (Tab moves the focus, Enter
// presses the default button, Escape is IDCANCEL), the default button and
// the modal loop. A modal dialog runs on the calling thread: WM_INITDIALOG,
// then the window driver (ui/driver.h) if one is installed, then, while the
// dialog is still open, the modal loop when the dialog is on a screen (a
// person answers it); headless, a dialog that nobody ended is cancelled as
// by Escape. Everything of a dialog runs on its owner thread.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ui/controls.h"

using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;
// A dialog window's own storage (SetWindowLongPtr): the answer its procedure
// gives to a WM_NOTIFY it handled (the procedure's TRUE only says it did).
constexpr int DWLP_MSGRESULT = 0;
constexpr int DLGWINDOWEXTRA = 3 * static_cast<int>(sizeof(LONG_PTR));

// Dialog styles
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_CENTER = 0x0800;

// The kinds of a template's controls, each a standard class and style.
enum class ZorControlKind {
  PushButton,       // Button, BS_PUSHBUTTON
  DefPushButton,    // Button, BS_DEFPUSHBUTTON
  OwnerDrawButton,  // Button, BS_OWNERDRAW (drawn as a flat push button unless the owner draws it)
  GroupBox,         // Button, BS_GROUPBOX
  AutoRadioButton,  // Button, BS_AUTORADIOBUTTON
  AutoCheckBox,     // Button, BS_AUTOCHECKBOX
  Static,           // Static, SS_LEFT (style may add SS_CENTER, SS_SUNKEN, ...)
  Icon,             // Static, SS_ICON
  Bitmap,           // Static, SS_BITMAP
  Frame,            // Static, SS_BLACKFRAME (a placeholder)
  Edit,             // Edit (style: ES_PASSWORD, ES_UPPERCASE, ES_MULTILINE, ES_NUMBER, ...)
  ComboBox,         // ComboBox, CBS_DROPDOWNLIST (style may add CBS_SORT)
  ListBox,          // ListBox (style: LBS_NOTIFY, LBS_SORT, ...)
  ListView,         // SysListView32, LVS_REPORT
  Progress,         // msctls_progress32
  Custom,           // the class named by `className`
};

// One control of a dialog template. `group` marks the first control of a
// group (WS_GROUP), which bounds the auto radio buttons that exclude each
// other; x, y, cx, cy are dialog units; `style` adds class styles to the
// kind's own; controls are visible and enabled unless said.
struct ZorControlTemplate {
  ZorControlKind kind;
  int id;
  std::string text;
  bool group = false;
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  bool hidden = false;
  bool disabled = false;
  std::string className = {};  // Custom only
};

// A control of a template at x, y with size cx, cy (dialog units).
inline ZorControlTemplate ZorControlAt(ZorControlKind kind, int id, std::string text, int x, int y, int cx, int cy,
                                       DWORD style = 0, DWORD exStyle = 0) {
  ZorControlTemplate c{kind, id, std::move(text)};
  c.x = x, c.y = y, c.cx = cx, c.cy = cy;
  c.style = style;
  c.exStyle = exStyle;
  return c;
}

// A dialog template. The font is the dialog's (dialog units derive from it).
struct ZorDialogTemplate {
  int resourceId;
  std::string caption;
  int width, height;  // dialog units
  std::vector<ZorControlTemplate> controls;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = 0;
  std::string fontFace = "MS Shell Dlg";
  int fontPoints = 8;
  int x = 0, y = 0;  // dialog units; DS_CENTER centres instead
};

extern "C" {
// Dialog units to pixels with the dialog's font.
ZOR_PLATFORM_API BOOL MapDialogRect(HWND dialog, RECT* rect);
ZOR_PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
ZOR_PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
ZOR_PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
ZOR_PLATFORM_API BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
ZOR_PLATFORM_API BOOL SetDlgItemText(HWND dialog, int id, const char* text);
ZOR_PLATFORM_API UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
ZOR_PLATFORM_API LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
ZOR_PLATFORM_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
ZOR_PLATFORM_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// The dialog manager's handling of a message for `dialog` (keyboard
// navigation); TRUE when it took the message.
ZOR_PLATFORM_API BOOL IsDialogMessage(HWND dialog, MSG* msg);
}

// Makes the dialog window and its controls, sends WM_SETFONT and
// WM_INITDIALOG (lParam = param), and answers the window (modeless: the
// caller shows it). Null when the template cannot be made.
ZOR_PLATFORM_API HWND ZorCreateDialog(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc, LPARAM param);
// Runs `resource` modally, owned by `parent`, as the header says. Answers
// the EndDialog result, or -1 when the dialog cannot be created.
ZOR_PLATFORM_API INT_PTR ZorDialogBox(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc, LPARAM param);
// The template a dialog window was made from (null for other windows).
ZOR_PLATFORM_API const ZorDialogTemplate* ZorDialogResource(HWND dialog);
