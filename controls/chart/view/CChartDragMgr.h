// CChartDragMgr: the state of a pan-drag of the chart with the left mouse
// button: idle, may drag (pressed on the chart), dragging, or dragging on
// with the cursor outside the control (a poll timer follows the cursor
// then). Holds the last two cursor samples (screen points), the request to
// hear of the cursor leaving the control, and the click-toggled
// user-defined-zoom flag. One per view; the chart's UI thread.
#pragma once
#include "ui/geometry.h"
#include "ui/mouse.h"

class CChartDragMgr {
 public:
  enum STATE : int32_t { stateIdle = 0, stateMayDrag = 1, stateDragging = 2, stateMouseOutsideWindow = 3 };

  CChartDragMgr();
  ~CChartDragMgr() { StopPollMouseTimer(); }
  CChartDragMgr(const CChartDragMgr&) = delete;
  CChartDragMgr& operator=(const CChartDragMgr&) = delete;

  void SetState(STATE state) { m_state = state; }
  void SetState(STATE state, CPoint point) {
    SetState(state);
    SetCursorPos(point);
  }
  STATE GetState() const { return m_state; }
  // The newest sample; the one before becomes the previous.
  void SetCursorPos(CPoint point) {
    m_ptPrev = m_ptCur;
    m_ptCur = point;
  }
  BOOL IsIdle() const { return m_state == stateIdle; }
  BOOL IsMayDrag() const { return m_state == stateMayDrag; }
  BOOL IsDragging() const { return m_state == stateDragging; }
  BOOL IsMouseOutsideWindow() const { return m_state == stateMouseOutsideWindow; }
  BOOL IsMovingRight() const { return m_ptCur.x > m_ptPrev.x; }
  BOOL IsMovingLeft() const { return m_ptCur.x < m_ptPrev.x; }
  BOOL IsMovingUp() const { return m_ptCur.y < m_ptPrev.y; }
  BOOL IsMovingDown() const { return m_ptCur.y > m_ptPrev.y; }
  CSize GetPointOffset() const { return CSize(m_ptCur.x - m_ptPrev.x, m_ptCur.y - m_ptPrev.y); }

  static BOOL IsKeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }
  // The logical left button: the physical right one when the user swapped them.
  static BOOL IsLMouseBtnDown();
  void SetTrackMouseEvent(HWND window);
  void StartPollMouseTimer(HWND window);
  void StopPollMouseTimer();
  HWND GetPollTimerWindow() const { return m_hPollWnd; }
  static constexpr UINT kPollTimerId = 0xFFFFFFFFu;
  static constexpr int32_t kPollIntervalMs = 20;

  BOOL IsUserDefinedZoom() const { return m_bUserDefinedZoom; }
  void SetUserDefinedZoom(BOOL on) { m_bUserDefinedZoom = on; }

 private:
  STATE m_state = stateIdle;
  CPoint m_ptPrev{0, 0};
  CPoint m_ptCur{0, 0};
  TRACKMOUSEEVENT m_track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, nullptr, 0};
  UINT m_nPollTimerId = kPollTimerId;
  int32_t m_nPollInterval = kPollIntervalMs;
  HWND m_hPollWnd = nullptr;
  BOOL m_bUserDefinedZoom = FALSE;
};
