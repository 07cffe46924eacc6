// CChartPropertiesColl: the process's named appearance templates, by id, by
// name (the template added last under each name) and in order of addition.
// One per process, owned by CChartPropertiesCollMgr; the chart's UI thread,
// not locked.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "CChartProperties.h"

class CChartPropertiesColl {
 public:
  using Order = std::vector<CMatPtr<CChartProperties>>;

  // Nothing when a template of that id is there already, whatever its name.
  void Add(CMatPtr<CChartProperties> properties);
  // out may be null; it is left as it is when nothing is found.
  BOOL Get(int id, CMatPtr<CChartProperties>* out) const;
  BOOL Get(const char* name, CMatPtr<CChartProperties>* out) const;
  // Takes the id's template out, and its name's entry whichever template
  // that now names.
  void Remove(int id);
  CZorIterator<Order> GetIterator() { return CZorIterator<Order>(&m_order); }
  void Clear();

 private:
  std::map<int, CMatPtr<CChartProperties>> m_byID;
  std::map<std::string, CMatPtr<CChartProperties>> m_byName;
  Order m_order;
};
