/*
 * Builds a document's menus on first request, serves them from the cache afterwards, and clears
 * the style marks when the price series goes.
 */
#include "CChartPopupMenusMgr.h"

#include "CChartDoc.h"
#include "CChartResourceMgr.h"
#include "ChartPopupIDs.h"

using namespace chart_menu;

BOOL CChartPopupMenusMgr::GetPopupMenu(int id, CMatPtr<CChartPopupMenu>* out) {
  if (m_menus.Get(id, out)) return TRUE;
  CMatPtr<CChartPopupMenu> menu(nullptr);
  // Cached before it is filled, so a failed fill still leaves the id in the cache.
  m_menus.Add(id, CChartResourceMgr::ToStr(id).c_str(), &menu);
  if (!m_pDoc || !m_pDoc->FillPopupMenu(*menu.GetPtr())) return FALSE;
  if (id == kIntervals || id == kContextMain || id == kTemplates) menu->SetRememberLastClick(FALSE);
  if (out) *out = menu;
  return TRUE;
}

void CChartPopupMenusMgr::ProcessEventObjectRemoved(LONG objectType) {
  // The candle price series carries the price style.
  if (objectType != 501) return;
  CMatPtr<CChartPopupMenu> styles(nullptr);
  if (m_menus.Get(kStyles, &styles)) styles->UncheckAllItems();
}
