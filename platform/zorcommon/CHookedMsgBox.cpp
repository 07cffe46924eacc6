#include "zorcommon/CHookedMsgBox.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "ui/driver.h"
#include "ui/screen.h"
#include "zddll.h"

namespace {
std::atomic<IZorMessageBoxDriver*> g_driver{nullptr};

// The boxes the user asked not to see again: id -> the button pressed then
// (kDefaultButton: the box's default button).
constexpr int kDefaultButton = -1;
std::mutex g_ignoredLock;
std::map<UINT, int>& Ignored() {
  static std::map<UINT, int>* ignored = new std::map<UINT, int>;  // guarded by g_ignoredLock
  return *ignored;
}

// The buttons of each box type, in order.
int Button(UINT type, int index) {
  static const int buttons[][3] = {{IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},
                                   {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                   {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
  if (type > MB_RETRYCANCEL) type = MB_OK;
  return buttons[type][index];
}
}  // namespace

void ZorSetMessageBoxDriver(IZorMessageBoxDriver* driver) { g_driver = driver; }

int CHookedMsgBox::DefaultAnswer(UINT style) {
  int index = static_cast<int>((style & MB_DEFMASK) >> 8);
  return Button(style & MB_TYPEMASK, index > 2 ? 0 : index);
}

namespace {

constexpr int kNotAgainBox = 100;

const char* ButtonText(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "";
  }
}

// The text as shown: the markup's tags go, its lines stay.
std::string ShownText(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    bool tag = false;
    for (const char* t : {"<b>", "</b>", "<lb>", "</lb>"}) {
      if (text.compare(i, std::strlen(t), t) == 0) {
        i += std::strlen(t);
        tag = true;
        break;
      }
    }
    if (!tag) shown += text[i++];
  }
  return shown;
}

// The box as a dialog: its text, its buttons (the default one first in the
// tab order), the do-not-show-again check box when it has one.
ZorDialogTemplate BoxTemplate(const ZorMessageBoxRequest& box) {
  const std::string text = ShownText(box.text);
  int lines = 1;
  size_t longest = 0, run = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      run = 0;
    } else {
      longest = std::max(longest, ++run);
    }
  }
  UINT type = box.style & MB_TYPEMASK;
  if (type > MB_RETRYCANCEL) type = MB_OK;
  const int count = type == MB_OK ? 1 : (type == MB_ABORTRETRYIGNORE || type == MB_YESNOCANCEL) ? 3 : 2;
  const int width = std::clamp(static_cast<int>(longest) * 4 + 20, count * 56 + 10, 400);
  const int textHeight = lines * 9;
  ZorDialogTemplate t{0, box.caption, width, textHeight + (box.doNotAgainId ? 50 : 38), {}};
  t.style |= DS_CENTER;
  t.controls.push_back({ZorControlKind::Static, IDC_STATIC, text, false, 10, 8, width - 20, textHeight});
  int defIndex = static_cast<int>((box.style & MB_DEFMASK) >> 8);
  if (defIndex >= count) defIndex = 0;
  int x = (width - (count * 56 - 6)) / 2;
  for (int i = 0; i < count; ++i, x += 56) {
    const int id = Button(type, i);
    t.controls.push_back({i == defIndex ? ZorControlKind::DefPushButton : ZorControlKind::PushButton, id,
                          ButtonText(id), i == 0, x, textHeight + 16, 50, 14});
  }
  if (box.doNotAgainId)
    t.controls.push_back({ZorControlKind::AutoCheckBox, kNotAgainBox, "&Do not show this message again", true, 10,
                          textHeight + 34, width - 20, 10});
  return t;
}

struct BoxRun {
  UINT type;
  bool notAgain = false;
};

INT_PTR BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
    // The default button has the focus, so that Enter presses it.
    SetFocus(GetDlgItem(dialog, static_cast<int>(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF)));
    return FALSE;
  }
  if (message != WM_COMMAND || (wParam >> 16) != BN_CLICKED) return FALSE;
  auto* run = reinterpret_cast<BoxRun*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
  int id = static_cast<int>(wParam & 0xFFFF);
  if (id == kNotAgainBox) return TRUE;
  // Escape answers Cancel where the box has it, OK on a box with OK alone,
  // and nothing otherwise.
  if (id == IDCANCEL && !GetDlgItem(dialog, IDCANCEL)) {
    if (run->type != MB_OK) return TRUE;
    id = IDOK;
  }
  run->notAgain = IsDlgButtonChecked(dialog, kNotAgainBox) == BST_CHECKED;
  EndDialog(dialog, id);
  return TRUE;
}

int Show(const ZorMessageBoxRequest& box, bool* notAgain) {
  if (IZorMessageBoxDriver* driver = g_driver.load()) {
    int answer = driver->Answer(box);
    if (notAgain) *notAgain = driver->DoNotShowAgain(box);
    return answer;
  }
  const ZorDialogTemplate resource = BoxTemplate(box);
  BoxRun run{box.style & MB_TYPEMASK};
  if (ZorScreenActive()) {
    // A person answers it.
    const INT_PTR answer = ZorDialogBox(resource, GetActiveWindow(), BoxProc, reinterpret_cast<LPARAM>(&run));
    if (answer > 0) {
      if (notAgain) *notAgain = run.notAgain;
      return static_cast<int>(answer);
    }
  } else if (ZorGetWindowDriver()) {
    // Headless, the window driver sees the box shown (a host may picture
    // it); nobody answers it there.
    if (HWND shown = ZorCreateDialog(resource, nullptr, BoxProc, reinterpret_cast<LPARAM>(&run))) {
      ShowWindow(shown, SW_SHOW);
      DestroyWindow(shown);
    }
  }
  int answer = CHookedMsgBox::DefaultAnswer(box.style);
  zd_sev_msg(ZD_INFO, "Message box \"%s\" (answered %d): %s", box.caption.c_str(), answer, box.text.c_str());
  return answer;
}

}  // namespace

int CHookedMsgBox::DoMessageBox(const char* caption, const char* text, UINT style, UINT, int, void*) {
  return Show(ZorMessageBoxRequest{caption ? caption : "", text ? text : "", style}, nullptr);
}

int CHookedMsgBox::DoMessageBoxDoNotAgain(const char* caption, const char* text, UINT style, UINT,
                                          UINT doNotAgainId) {
  ZorMessageBoxRequest box{caption ? caption : "", text ? text : "", style, doNotAgainId};
  if (doNotAgainId == 0) return Show(box, nullptr);
  {
    std::lock_guard<std::mutex> guard(g_ignoredLock);
    auto found = Ignored().find(doNotAgainId);
    if (found != Ignored().end()) return found->second == kDefaultButton ? DefaultAnswer(style) : found->second;
  }
  bool notAgain = false;
  int answer = Show(box, &notAgain);
  if (notAgain) {
    std::lock_guard<std::mutex> guard(g_ignoredLock);
    Ignored().emplace(doNotAgainId, answer);
  }
  return answer;
}

bool CHookedMsgBox::IsIgnoredDoNotAgainMessage(UINT id) {
  std::lock_guard<std::mutex> guard(g_ignoredLock);
  return Ignored().count(id) != 0;
}

void CHookedMsgBox::SetDoNotAgainMessageStatus(UINT id, int status) {
  std::lock_guard<std::mutex> guard(g_ignoredLock);
  if (status)
    Ignored().erase(id);
  else
    Ignored()[id] = kDefaultButton;
}
