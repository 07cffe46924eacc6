// CChartPopupMenusMgr: the menus of one chart document, built on their first
// request from the document's command lists and kept for its life. Owned by
// the document; UI thread only.
#pragma once
#include "CChartPopupMenus.h"

class CChartDoc;
class CChartEventInfo;

class CChartPopupMenusMgr {
 public:
  explicit CChartPopupMenusMgr(CChartDoc* doc) : m_pDoc(doc) {}
  // The cached menu, else a new one named by the id's text and filled by
  // the document's builder of the id. An id without a builder stays an
  // empty menu: FALSE the first time, TRUE later.
  BOOL GetPopupMenu(int id, CMatPtr<CChartPopupMenu>* out);
  BOOL CheckRadioItem(int cmdId, int popupId) { return m_menus.CheckMenuRadioItem(cmdId, popupId, m_pDoc); }
  void AddPopupMenuToPopupGroup(int groupId, int popupId) { m_menus.AddPopupMenuToPopupGroup(groupId, popupId); }
  // The candle price series gone: no style stays checked.
  void ProcessEventObjectRemoved(LONG objectType);

 private:
  CChartDoc* m_pDoc;
  CChartPopupMenus m_menus;
};
