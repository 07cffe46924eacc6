#include "CChartToolBar.h"

#include "CChartDoc.h"
#include "CChartToolBarMgr.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/DragDropSymbol.h"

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
  symbol[kDropSymbolSize - 1] = '\0';
  m_pDoc->SetSymbol(symbol, nullptr);
  return TRUE;
}

void CChartToolBar::AttachAutoComplete(int id) {
  if (m_spAutoComplete) return;
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  HWND edit = ::GetDlgItem(m_hWnd, id);
  if (!shared || !shared->m_spComMgr || !edit ||
      FAILED(shared->m_spComMgr->get_AutoComplete(acSymbols, &m_spAutoComplete.p)) || !m_spAutoComplete)
    return;
  LONG options = 0x21;  // suggest, and the arrow keys drop the list
  VARIANT_BOOL on = VARIANT_FALSE;
  if (shared->m_spPrefs && SUCCEEDED(shared->m_spPrefs->get_SymbolAutoComplete(&on)) && on != VARIANT_FALSE)
    options |= 0x02;  // append
  m_spAutoComplete->Attach(static_cast<LONG>(reinterpret_cast<intptr_t>(edit)), options);
}

void CChartToolBar::ProcessEditSymbolReturnKey(const std::string& symbol) {
  if (m_pMgr) m_pMgr->ProcessEditSymbolReturnKey(symbol);
}

LRESULT CChartToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_IDLEUPDATECMDUI:
      if (IsWindowVisible() && m_pMgr) m_pMgr->UpdateButtons();
      return 0;
    case WM_CREATE: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      if (result == -1) return -1;
      m_dropTarget.Register(this);
      return result;
    }
    case WM_LBUTTONDOWN: {
      const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
      POINT p{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)};
      if (HitTest(&p) < 0 && m_pDoc) {
        const std::string symbol = m_pDoc->GetSymbol();
        if (!symbol.empty()) DoDragDrop(symbol.c_str(), nullptr);
      }
      return result;
    }
    default: return CToolBar::WindowProc(message, wParam, lParam);
  }
}
