/*
 * Keeps a row's button records twice, in a map for lookup by id and in a vector whose position is
 * meant to match the button's index in the toolbar control. Add appends to both, and RemoveByIndex
 * has to be paired with deleting the same button from the control, or later indexes drift apart.
 */
#include "CChartToolBarButtonInfos.h"

#include "CChartToolBar.h"

CChartToolBarButtonInfo::CChartToolBarButtonInfo(int id, int index)
    : m_nID(id), m_spButton(new CChartTBButton), m_spButtonInfo(new CChartTBButtonInfo), m_nIndex(index) {
  m_spButton->idCommand = id;
  m_spButtonInfo->idCommand = id;
}

void CChartToolBarButtonInfos::Add(int id, int index) {
  CMatPtr<CChartToolBarButtonInfo> info(new CChartToolBarButtonInfo(id, index));
  m_byId.emplace(id, info);
  m_order.push_back(info);
}

void CChartToolBarButtonInfos::RemoveByIndex(int i) {
  if (i < 0 || i >= GetCount()) return;
  // The id is read first, because the vector entry that holds it is gone after the erase and the
  // map still needs it.
  const int id = m_order[static_cast<size_t>(i)]->m_nID;
  m_order.erase(m_order.begin() + i);
  m_byId.erase(id);
}

BOOL CChartToolBarButtonInfos::Get(int id, CMatPtr<CChartToolBarButtonInfo>* out) const {
  auto it = m_byId.find(id);
  if (it == m_byId.end()) return FALSE;
  if (out) *out = it->second;
  return TRUE;
}

int CChartToolBarButtonInfos::GetIDFromIndex(int i) const {
  return i < 0 || i >= GetCount() ? -1 : m_order[static_cast<size_t>(i)]->m_nID;
}

void CChartToolBarButtonInfos::GetLastButtonIDAndIndex(int* id, int* index) const {
  *id = m_order.empty() ? -1 : m_order.back()->m_nID;
  *index = m_order.empty() ? -1 : GetCount() - 1;
}

void CChartToolBarButtonInfos::EnableButtons(CChartToolBar* row, BOOL) {
  if (!row || !row->m_hWnd) return;
  for (const auto& info : m_order) row->SetState(info->m_nID, TBSTATE_ENABLED);
}

void CChartToolBarButtonInfos::Clear() {
  m_byId.clear();
  m_order.clear();
}
