/*
 * Builds the two-row splitter with a view in each pane and divides the client height between the
 * rows at a layout. The order-entry height kept here starts at 0, which makes a layout ask the
 * lower view for one. Later heights arrive through SetOEHeight, which lays the rows out again.
 */
#include "CFXFrame.h"

#include "CFXView.h"
#include "FXFrameLayout.h"

namespace {
constexpr DWORD kSplitterStyle = 0x50000000;  // child, visible
constexpr int kMinRow = 12;
}  // namespace

BOOL CFXFrame::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  const BOOL made = m_wndSplitter.CreateStatic(this, 2, 1, kSplitterStyle, AFX_IDW_PANE_FIRST);
  if (!made) return FALSE;
  m_wndSplitter.Lock();
  // The board alone still works when the order entry cannot be made.
  m_wndSplitter.CreateView(0, 0, [] { return static_cast<CView*>(new CFXView); }, SIZE{0, 0}, context);
  m_wndSplitter.CreateView(1, 0, [] { return static_cast<CView*>(new COeView); }, SIZE{0, 0}, context);
  if (auto* board = dynamic_cast<CView*>(m_wndSplitter.GetPane(0, 0))) SetActiveView(board);
  return made;
}

COeView* CFXFrame::GetOeView() const { return dynamic_cast<COeView*>(m_wndSplitter.GetPane(1, 0)); }

void CFXFrame::RecalcLayout() {
  CAxDocFrame::RecalcLayout();
  if (!m_hWnd || !m_wndSplitter.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (client.Height() == 0) return;
  // 0 means no height is known yet, so while the view answers 0 the next layout asks again.
  if (m_lOEHeight == 0) {
    COeView* oe = GetOeView();
    m_lOEHeight = oe ? oe->GetSuggestedClientHeight() : 0;
    m_wndSplitter.SetRowInfo(1, FXLayoutRows(client.Height(), 0, m_lOEHeight).orderEntry, kMinRow);
  }
  const FXFrameRows rows = FXLayoutRows(client.Height(), GetCaptionBarHeight(), m_lOEHeight);
  m_wndSplitter.SetRowInfo(0, rows.board, kMinRow);
  m_wndSplitter.RecalcLayout();
}

void CFXFrame::SetOEHeight(LONG height) {
  m_lOEHeight = height;
  CRect client;
  GetClientRect(&client);
  // The client size is unchanged; passing it again with type 0 (SIZE_RESTORED) makes the rows
  // follow the new height.
  OnSize(0, client.Width(), client.Height());
}
