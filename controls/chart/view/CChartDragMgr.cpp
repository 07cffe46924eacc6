/*
 * Finds the logical left button, asks to hear of the cursor leaving, and keeps at most one poll
 * timer, remembering its window until it is stopped.
 */
#include "CChartDragMgr.h"

#include "ui/wnd.h"
#include "win/screen.h"

CChartDragMgr::CChartDragMgr() = default;

BOOL CChartDragMgr::IsLMouseBtnDown() {
  return GetSystemMetrics(SM_SWAPBUTTON) ? IsKeyDown(VK_RBUTTON) : IsKeyDown(VK_LBUTTON);
}

void CChartDragMgr::SetTrackMouseEvent(HWND window) {
  m_track.cbSize = sizeof(TRACKMOUSEEVENT);
  m_track.dwFlags = TME_LEAVE;
  m_track.hwndTrack = window;
  m_track.dwHoverTime = 0;
  // One leave message uses up the request, so it must be made again for the next.
  _TrackMouseEvent(&m_track);
}

void CChartDragMgr::StartPollMouseTimer(HWND window) {
  if (m_hPollWnd) StopPollMouseTimer();
  if (!window || !SetTimer(window, m_nPollTimerId, static_cast<UINT>(m_nPollInterval), nullptr)) return;
  // Remembered only once the timer runs, so a failed start leaves nothing to stop.
  m_hPollWnd = window;
}

void CChartDragMgr::StopPollMouseTimer() {
  if (!m_hPollWnd) return;
  if (IsWindow(m_hPollWnd)) KillTimer(m_hPollWnd, m_nPollTimerId);
  m_hPollWnd = nullptr;
}
