#include "CHtmlCtrl.h"

#include <strings.h>

#include "CMyManager.h"
#include "win/process.h"

namespace {
// The full file name of this module.
bool ThisModulePath(std::string& path) {
  char buffer[4096];
  // Its address lies inside this module, which is how the lookup tells which module's path is
  // wanted.
  static const int kInThisModule = 0;
  const DWORD n = ZorGetModulePath(&kInThisModule, buffer, sizeof buffer);
  // A length that reaches the end of the buffer counts as cut off and is refused.
  if (n == 0 || n >= sizeof buffer - 1) return false;
  path.assign(buffer, n);
  return true;
}
}  // namespace

BOOL CHtmlCtrl::CreateFromStatic(UINT id, CWnd* parent) {
  CWnd* placeholder = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  if (!placeholder) return FALSE;
  CRect rect;
  // The rectangle must be read before the placeholder is destroyed, and a child window is placed
  // in its parent's client coordinates.
  placeholder->GetWindowRect(&rect);
  parent->ScreenToClient(&rect);
  ::DestroyWindow(placeholder->GetSafeHwnd());  // the wrapper goes with its window
  return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id, nullptr);
}

BOOL CHtmlCtrl::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, void* context) {
  CMyManager::Install();
  return CHtmlView::Create(className, windowName, style, rect, parent, id, context);
}

BOOL CHtmlCtrl::LoadFromResource(const char* name) {
  std::string path;
  if (!name || !ThisModulePath(path)) return FALSE;
  Navigate(("res://" + path + "/" + name).c_str());
  return TRUE;
}

BOOL CHtmlCtrl::LoadFromResource(UINT id) {
  std::string path;
  if (!ThisModulePath(path)) return FALSE;
  Navigate(("res://" + path + "/" + std::to_string(id)).c_str());
  return TRUE;
}

void CHtmlCtrl::Navigate(const char* url, DWORD flags, const char* targetFrame, const char* headers,
                         const void* postData, DWORD postLength) {
  Navigate2(url ? url : "", flags, targetFrame, headers, postData, postLength);
}

void CHtmlCtrl::OnBeforeNavigate2(const std::string& url, DWORD flags, const std::string& targetFrame,
                                  const std::vector<BYTE>& postData, const std::string& headers, BOOL* cancel) {
  static constexpr char kAppProtocol[] = "app:";
  if (url.size() >= 4 && strncasecmp(url.c_str(), kAppProtocol, 4) == 0) {
    // The scheme matches in either case: "APP:open" passes "open". The pointer goes into url, so
    // an override must copy text it wants to keep.
    OnAppCmd(url.c_str() + 4);
    *cancel = TRUE;
    return;
  }
  CHtmlView::OnBeforeNavigate2(url, flags, targetFrame, postData, headers, cancel);
}

void CHtmlCtrl::OnAppCmd(const char*) {}

void CHtmlCtrl::OnDestroy() {
  m_pBrowserApp = nullptr;  // the browser goes with its window
  CHtmlView::OnDestroy();
}
