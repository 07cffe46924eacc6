// A minimal headless modal dialog: controls found by id, with their text and
// check state; a dialog procedure that hears WM_INITDIALOG and WM_COMMAND
// (BN_CLICKED); EndDialog with a result. A driver answers each modal dialog
// as a user would (tests script it); with no driver, or when the driver
// leaves the dialog open, the dialog is cancelled like a press of Escape.
// Everything runs on the thread that calls ZorDialogBox, the driver too.
#pragma once
#include <string>
#include <vector>

#include "win/wintypes.h"

using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr WORD BN_CLICKED = 0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

enum class ZorControlKind { PushButton, DefPushButton, GroupBox, AutoRadioButton, AutoCheckBox, Static };

// One control of a dialog resource; `group` marks the first control of a
// group (WS_GROUP), which bounds the auto radio buttons that exclude each other.
struct ZorControlTemplate {
  ZorControlKind kind;
  int id;
  std::string text;
  bool group = false;
};

// A dialog resource.
struct ZorDialogTemplate {
  int resourceId;
  std::string caption;
  int width, height;  // dialog units
  std::vector<ZorControlTemplate> controls;
};

// A running modal dialog, as its driver sees it.
class ZOR_PLATFORM_API ZorDialog {
 public:
  ZorDialog(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc);
  ~ZorDialog();
  ZorDialog(const ZorDialog&) = delete;
  ZorDialog& operator=(const ZorDialog&) = delete;

  HWND Handle() const { return reinterpret_cast<HWND>(const_cast<ZorDialog*>(this)); }
  HWND Parent() const { return parent_; }
  const ZorDialogTemplate& Resource() const { return resource_; }
  bool HasControl(int id) const { return Find(id) != nullptr; }
  bool IsChecked(int id) const;
  // A user's click: an auto radio button becomes the checked one of its
  // group, an auto check box toggles, then the procedure hears BN_CLICKED.
  // False for an unknown control or a dialog that has ended.
  bool Click(int id);
  bool Ended() const { return ended_; }
  INT_PTR Result() const { return result_; }

  // For the Win32 calls below.
  static ZorDialog* FromHandle(HWND dialog);
  bool SetCheck(int id, bool checked);
  void End(INT_PTR result);
  INT_PTR Send(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Control {
    ZorControlTemplate t;
    bool checked = false;
  };
  const Control* Find(int id) const;
  Control* Find(int id);

  ZorDialogTemplate resource_;
  std::vector<Control> controls_;
  HWND parent_;
  DLGPROC proc_;
  bool ended_ = false;
  INT_PTR result_ = IDCANCEL;
};

// Answers a modal dialog; called once per dialog, after WM_INITDIALOG.
class ZorDialogDriver {
 public:
  virtual ~ZorDialogDriver() = default;
  virtual void Run(ZorDialog& dialog) = 0;
};

// Installs the driver of every dialog (null: dialogs are cancelled). The
// caller keeps it alive while installed.
ZOR_PLATFORM_API void ZorSetDialogDriver(ZorDialogDriver* driver);

// Runs `resource` modally, owned by `parent`: WM_INITDIALOG with lParam =
// param, then the driver. Answers the EndDialog result, or -1 when the
// dialog cannot be created (no procedure).
ZOR_PLATFORM_API INT_PTR ZorDialogBox(const ZorDialogTemplate& resource, HWND parent, DLGPROC proc, LPARAM param);

extern "C" {
ZOR_PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
ZOR_PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
ZOR_PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
}

inline WPARAM MakeCommandWParam(int id, WORD code) {
  return static_cast<WPARAM>(static_cast<WORD>(id)) | (static_cast<WPARAM>(code) << 16);
}
