#include "zorcommon/CHookedMsgBox.h"

#include <atomic>
#include <map>
#include <mutex>

#include "zddll.h"

namespace {
std::atomic<IZorMessageBoxDriver*> g_driver{nullptr};

// The boxes the user asked not to see again: id -> the button pressed then.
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
int Show(const ZorMessageBoxRequest& box, bool* notAgain) {
  if (IZorMessageBoxDriver* driver = g_driver.load()) {
    int answer = driver->Answer(box);
    if (notAgain) *notAgain = driver->DoNotShowAgain(box);
    return answer;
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
    if (found != Ignored().end()) return found->second;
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
