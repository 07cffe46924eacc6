#include "CChartErrorMgr.h"

#include <string>

#include "ui/afxwin.h"
#include "zorcommon/CBalloonHelp.h"
#include "zorcommon/CBrandedResources.h"

namespace {

void Show(const std::string& text, HWND anchor, unsigned int timeoutMs) {
  if (!anchor || !IsWindow(anchor)) return;
  RECT client{};
  GetClientRect(anchor, &client);
  POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  ClientToScreen(anchor, &centre);
  // Owned by the window it points at, so it closes with that window (a
  // chart or a property page going away) even before its time is up.
  CBalloonHelp::LaunchBalloon(CBrandedResources::GetAppName(), text, centre, IDI_EXCLAMATION, 0,
                              CWnd::FromHandle(anchor), std::string(), timeoutMs);
}

}  // namespace

void CChartErrorMgr::ProcessError(const char* text, CWnd* wnd) {
  Show(text ? text : "", wnd && wnd->GetSafeHwnd() ? wnd->GetSafeHwnd() : GetFocus(), 2000);
}

void CChartErrorMgr::ProcessError2(const char* description, const char* source, int line) {
  const std::string text = "[" + std::string(description ? description : "") + "] [" +
                           std::string(source ? source : "") + "] [" + std::to_string(line) + "]";
  Show(text, GetFocus(), 5000);
}
