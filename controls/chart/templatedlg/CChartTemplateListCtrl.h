// CChartTemplateListCtrl: the template dialogs' list, one row per template
// (its name, with its id as the row's data), kept in ascending order of the
// names. Owned by its dialog; UI thread.
#pragma once
#include <string>

#include "ui/afxcmn.h"

class CChartTemplateListCtrl : public CListCtrl {
 public:
  void AddTemplate(int id, const std::string& name);
};
