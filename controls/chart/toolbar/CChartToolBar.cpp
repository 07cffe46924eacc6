/*
 * Links the toolbar window to the chart document and the toolbar manager. A symbol dropped on the
 * bar goes straight to the document, while Return in the symbol box goes to the manager. A press
 * on the bar away from its buttons starts a drag of the document's current symbol.
 */
#include "CChartToolBar.h"

#include "CChartDoc.h"
#include "CChartToolBarMgr.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/DragDropSymbol.h"
#include "zorcommon/SymbolAutoComplete.h"

namespace {
constexpr UINT kDropSymbolFlags = 4127;
constexpr int kDropSymbolSize = 25;  // with its terminator
}  // namespace

DROPEFFECT CChartToolBarOleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }
DROPEFFECT CChartToolBarOleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

BOOL CChartToolBarOleDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) {
  // The symbol comes bounded and terminated into a buffer of its own.
  char symbol[kDropSymbolSize] = {};
  if (!data || !GetDragDropSymbol(data, kDropSymbolFlags, symbol, kDropSymbolSize) || !m_pDoc) return FALSE;
  // At most 24 characters reach SetSymbol.
  symbol[kDropSymbolSize - 1] = '\0';
  m_pDoc->SetSymbol(symbol, nullptr);
  return TRUE;
}

void CChartToolBar::AttachAutoComplete(int id) {
  // Attaches once; a call made before the shared pointers or the edit exist leaves the member
  // empty, so a later call can still attach.
  if (m_spAutoComplete) return;
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  HWND edit = ::GetDlgItem(m_hWnd, id);
  if (!shared || !edit) return;
  m_spAutoComplete = SymbolAutoCompleteList(shared, acSymbols);
  AttachSymbolAutoComplete(m_spAutoComplete, edit, shared->m_spPrefs);
}

void CChartToolBar::ProcessEditSymbolReturnKey(const std::string& symbol) {
  if (m_pMgr) m_pMgr->ProcessEditSymbolReturnKey(symbol);
}

LRESULT CChartToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A tip shows once the mouse rests on its button; a press or leaving hides it.
  if ((message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
       message == WM_MOUSELEAVE) &&
      m_pToolTips && m_pToolTips->m_hWnd) {
    const MSG msg{m_hWnd, message, wParam, lParam, 0, {}};
    m_pToolTips->RelayEvent(&msg);
  }
  switch (message) {
    case WM_IDLEUPDATECMDUI:
      if (IsWindowVisible() && m_pMgr) m_pMgr->UpdateButtons();
      return 0;
    case WM_CREATE: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      // A result of -1 means creation failed, so no drop target is registered on a dying window.
      if (result == -1) return -1;
      m_dropTarget.Register(this);
      return result;
    }
    case WM_LBUTTONDOWN: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      // The SHORT cast keeps the sign: a low word of 0xFFFF gives x = -1, not 65535.
      POINT p{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
      // A negative hit means no button lies under the point, so pressing a button starts no drag.
      if (HitTest(&p) < 0 && m_pDoc) {
        const std::string symbol = m_pDoc->GetSymbol();
        if (!symbol.empty()) DoDragDrop(symbol.c_str(), nullptr);
      }
      return result;
    }
    default: return CToolBar::WindowProc(message, wParam, lParam);
  }
}
