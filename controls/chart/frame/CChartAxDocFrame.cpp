#include "CChartAxDocFrame.h"

#include "CChartDoc.h"
#include "CChartMgr.h"
#include "zorcommon/CActiveXDocControl.h"

namespace {
constexpr UINT kWmIdleUpdateCmdUI = 0x0363;
constexpr LRESULT kMaNoActivate = 0;  // WM_MOUSEACTIVATE's answer: the frame's base decides nothing
}  // namespace

int CChartAxDocFrame::OnCreate(CREATESTRUCT* create) {
  if (CAxDocFrame::OnCreate(create) == -1) return -1;
  if (CActiveXDocControl* ctrl = GetCtrl()) m_pDoc = dynamic_cast<CChartDoc*>(ctrl->GetDocument());
  m_nIdleTimerID = SetTimer(CChartMgr::GetTimerIDIdleCmdUI(), kIdlePeriodMs, nullptr);
  return 0;
}

void CChartAxDocFrame::OnTimer(UINT_PTR id) {
  if (id == 0 || id != m_nIdleTimerID) return;
  // The direct children refresh their command states (the toolbar rows).
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ::SendMessage(child, kWmIdleUpdateCmdUI, 1, 0);
  OnUpdateCmdUI();
}

void CChartAxDocFrame::OnDestroy() {
  if (m_pDoc) m_pDoc->SetFrameDestroyed(TRUE);
  CAxDocFrame::OnDestroy();
}

LRESULT CChartAxDocFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEACTIVATE) return kMaNoActivate;
  return CAxDocFrame::WindowProc(message, wParam, lParam);
}
