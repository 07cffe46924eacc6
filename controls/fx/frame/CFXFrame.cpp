#include "CFXFrame.h"

#include "FXFrameLayout.h"

namespace {
constexpr UINT kOeViewId = 0xE900 + 16;  // the second pane
}

void CFXFrame::RecalcLayout() {
  CView* board = GetActiveView();
  if (!m_hWnd || !board || !board->m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (client.Height() == 0) return;
  if (!m_pOeView && board->GetDocument()) {
    m_pOeView = new COeView;
    m_pOeView->SetDocument(board->GetDocument());
    if (m_pOeView->Create(this, CRect(0, 0, 0, 0), kOeViewId)) {
      m_pOeView->OnInitialUpdate();
    } else {
      delete m_pOeView;
      m_pOeView = nullptr;
    }
  }
  if (m_lOEHeight == 0 && m_pOeView) m_lOEHeight = m_pOeView->GetSuggestedClientHeight();
  const int caption = GetCaptionBarHeight();
  const FXFrameRows rows = FXLayoutRows(client.Height(), caption, m_lOEHeight);
  board->MoveWindow(CRect(0, caption, client.right, caption + rows.board));
  if (m_pOeView) m_pOeView->MoveWindow(CRect(0, caption + rows.board, client.right, caption + rows.board + rows.orderEntry));
}

void CFXFrame::SetOEHeight(LONG height) {
  m_lOEHeight = height;
  RecalcLayout();
}
