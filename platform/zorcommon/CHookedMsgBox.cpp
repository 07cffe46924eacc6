#include "zorcommon/CHookedMsgBox.h"

#include <atomic>

#include "zddll.h"

namespace {
std::atomic<IZorMessageBoxDriver*> g_driver{nullptr};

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

int CHookedMsgBox::DoMessageBox(const char* caption, const char* text, UINT style, UINT, int, void*) {
  ZorMessageBoxRequest box{caption ? caption : "", text ? text : "", style};
  if (IZorMessageBoxDriver* driver = g_driver.load()) return driver->Answer(box);
  int answer = DefaultAnswer(style);
  zd_sev_msg(ZD_INFO, "Message box \"%s\" (answered %d): %s", box.caption.c_str(), answer, box.text.c_str());
  return answer;
}
