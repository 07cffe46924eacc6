// CHookedMsgBox: the suite's message box. Headless: a driver installed by a
// test (or a host that can ask a person) answers each box; with no driver a
// box returns its default button and the text is logged. The driver runs on
// the thread that shows the box. A box may carry a do-not-show-again id:
// once the user asks not to see it again, a box of that id is no longer shown
// (for the rest of the process) and answers the button pressed then. Any
// thread.
#pragma once
#include <string>

#include "ui/dialog.h"
#include "win/wintypes.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;
constexpr UINT MB_TOPMOST = 0x40000;

constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct ZorMessageBoxRequest {
  std::string caption;
  std::string text;
  UINT style = MB_OK;
  UINT doNotAgainId = 0;  // 0: the box offers no do-not-show-again choice
};

class IZorMessageBoxDriver {
 public:
  virtual ~IZorMessageBoxDriver() = default;
  // The button the user pressed (IDOK, IDCANCEL, IDYES, ...).
  virtual int Answer(const ZorMessageBoxRequest& box) = 0;
  // Asked after Answer for a box with a do-not-show-again id: whether the
  // user chose not to see it again.
  virtual bool DoNotShowAgain(const ZorMessageBoxRequest&) { return false; }
};

// Installs the driver of every box (null: none). The caller keeps it alive
// while it is installed.
ZOR_PLATFORM_API void ZorSetMessageBoxDriver(IZorMessageBoxDriver* driver);

class ZOR_PLATFORM_API CHookedMsgBox {
 public:
  // The button of a box of that style that is pressed when the user just
  // confirms it (its default button).
  static int DefaultAnswer(UINT style);
  // Shows the box (text may carry the "<b>" and "<lb>" markup) and answers
  // the button pressed.
  static int DoMessageBox(const char* caption, const char* text, UINT style, UINT helpId, int timeout,
                          void* reserved);
  // A box the user may ask not to see again (doNotAgainId nonzero names it).
  static int DoMessageBoxDoNotAgain(const char* caption, const char* text, UINT style, UINT helpId,
                                    UINT doNotAgainId);
  // Whether the user chose not to see boxes of the id again.
  static bool IsIgnoredDoNotAgainMessage(UINT id);
  // Sets that choice as the user's settings keep it: status 0 means the box
  // is not shown again (it answers its default button), nonzero that it is
  // shown again.
  static void SetDoNotAgainMessageStatus(UINT id, int status);
};
