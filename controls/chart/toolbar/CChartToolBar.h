// CChartToolBar: one row of the chart toolbar, a toolbar control of the
// chart frame. It refreshes its manager's button states at the frame's idle
// update, starts a drag of the document's symbol from its empty space,
// takes a symbol dropped on it, passes Return in its symbol box to the
// manager and its mouse messages to its tool tips (the manager's, which it
// hands over and takes back). The chart's UI thread.
#pragma once
#include <string>

#include "CChartEditSymbol.h"
#include "com/atlbase.h"
#include "idl/zorcom.h"
#include "ui/afxcmn.h"
#include "ui/oledata.h"
#include "ui/toolbar.h"

class CChartDoc;
class CChartToolBarMgr;

// Takes a symbol (at most 24 characters) dropped on a row for the document.
class CChartToolBarOleDropTarget : public COleDropTarget {
 public:
  void SetDoc(CChartDoc* doc) { m_pDoc = doc; }
  DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
  BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

 private:
  CChartDoc* m_pDoc = nullptr;
  CToolTipCtrl* m_pToolTips = nullptr;
};

constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

class CChartToolBar : public CToolBar, public CChartEditSymbolEventListener {
 public:
  void SetManager(CChartToolBarMgr* mgr) { m_pMgr = mgr; }
  void SetDoc(CChartDoc* doc) {
    m_pDoc = doc;
    m_dropTarget.SetDoc(doc);
  }
  // Attaches the session's symbol completion to the row's edit `id`, once.
  void AttachAutoComplete(int id);
  void ProcessEditSymbolReturnKey(const std::string& symbol) override;
  void SetToolTips(CToolTipCtrl* tips) { m_pToolTips = tips; }
  CChartToolBarOleDropTarget& GetDropTarget() { return m_dropTarget; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CChartToolBarOleDropTarget m_dropTarget;
  CChartToolBarMgr* m_pMgr = nullptr;
  CComPtr<IZorAutoComplete> m_spAutoComplete;
  CChartDoc* m_pDoc = nullptr;
  CToolTipCtrl* m_pToolTips = nullptr;
};
