#include "CFXView.h"

#include "FXBoardLayout.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CMemDC.h"

void CFXView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  Prefs_OnPrefsChanged();
}

void CFXView::Prefs_OnPrefsChanged() {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  if (shared && shared->m_spPrefs) m_look.SetPrefs(shared->m_spPrefs);
  ReCalcSize();
}

void CFXView::ReCalcSize() {
  CFXDocument* doc = GetFXDocument();
  if (!doc || !m_hWnd) return;
  {
    CClientDC dc(this);
    m_look.GetItemSize(m_tile, dc);
  }
  CRect client;
  GetClientRect(&client);
  m_board = FXPlaceTiles(*doc, m_tile, client.Width());
  Invalidate();
}

void CFXView::OnUpdate(CView*, LPARAM hint, void* object) {
  auto* item = static_cast<CFXItem*>(object);
  switch (hint) {
    case FXHINT_LAYOUT:
      ReCalcSize();
      break;
    case FXHINT_SELECTION:
    case FXHINT_ITEM:
      DrawFXItem(item);
      break;
    case FXHINT_PREFS:
      Prefs_OnPrefsChanged();
      break;
    default:
      break;
  }
}

void CFXView::OnDraw(CDC* dc) {
  CFXDocument* doc = GetFXDocument();
  if (!doc) return;
  CMemDC memory(dc, nullptr);
  CRect clip;
  memory.GetClipBox(&clip);
  CRect client;
  GetClientRect(&client);
  FXDrawBoard(&memory, *doc, m_look, clip, client.Width());
}

void CFXView::DrawFXItem(CFXItem* item) {
  if (!item || !m_hWnd) return;
  CClientDC dc(this);
  item->DrawItem(dc, m_look, TRUE);
}

void CFXView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  ReCalcSize();
}

void CFXView::OnLButtonDown(UINT flags, CPoint point) {
  CFXDocument* doc = GetFXDocument();
  if (doc) {
    CFXItem* item = doc->ItemFromPoint(point);
    if (item && !item->IsNew()) {
      item->m_nHitPart = item->HitTest(point, m_look);
      doc->SetNextCell(item);
    }
  }
  m_down = point;
  SetFocus();
  CView::OnLButtonDown(flags, point);
}

BOOL CFXView::PreTranslateMessage(MSG* msg) {
  CFXDocument* doc = GetFXDocument();
  CFXItem* current = CurItem();
  if (msg->message != WM_KEYDOWN || !doc || !current) return CView::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key == VK_DELETE) {
    // Only with Ctrl held; the key is taken either way.
    if (GetKeyState(VK_CONTROL) < 0) doc->DropItem(current);
    return TRUE;
  }
  if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) {
    const FXKeyMove move = FXArrowTarget(*doc, *current, key);
    if (move.to) {
      doc->SetNextCell(move.to);
      return TRUE;
    }
  }
  return CView::PreTranslateMessage(msg);
}
