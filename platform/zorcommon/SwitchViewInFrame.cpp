/*
 * Puts a new view in the place of the frame's active one, on the same document. It takes ownership
 * of the view and deletes it if the switch fails.
 */
#include "zorcommon/SwitchViewInFrame.h"

BOOL SwitchViewInFrame(CFrameWnd* frame, CView* view) {
  if (!view) return FALSE;
  if (!frame || !frame->m_hWnd) {
    delete view;
    return FALSE;
  }
  CView* old = frame->GetActiveView();
  RECT rect{};
  if (old && old->m_hWnd) {
    old->GetWindowRect(&rect);
    frame->ScreenToClient(&rect);
  } else {
    frame->GetClientRect(&rect);
  }
  view->SetDocument(old ? old->GetDocument() : nullptr);
  if (!view->Create(frame, rect, AFX_IDW_PANE_FIRST)) {
    delete view;
    return FALSE;
  }
  // Done before the old window is destroyed, so the frame's active view is not one that is going
  // away.
  frame->SetActiveView(view);
  // The old view goes with its window; its document forgets it.
  if (old && old->m_hWnd) old->DestroyWindow();
  frame->RecalcLayout();
  view->OnInitialUpdate();
  return TRUE;
}
