/*
 * Scans for the first name not below the new one, so equal names stand newest first.
 */
#include "CChartTemplateListCtrl.h"

void CChartTemplateListCtrl::AddTemplate(int id, const std::string& name) {
  int at = 0;
  while (at < GetItemCount() && GetItemText(at, 0) < name) ++at;
  const int index = InsertItem(at, name);
  if (index >= 0) SetItemData(index, static_cast<DWORD_PTR>(id));
}
