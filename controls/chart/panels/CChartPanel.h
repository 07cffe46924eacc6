// CChartPanel: one panel of the charting control as the mirror records it:
// its position, its name and its objects by name. Copies share the
// objects. Owned by CChartPanels; UI thread.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "CChartPanelObject.h"
#include "CMatPtr.h"
#include "CZorIterator.h"

class CChartPanel {
 public:
  using Objects = std::vector<CMatPtr<CChartPanelObject>>;

  CChartPanel() = default;
  CChartPanel(LONG index, const char* name) : m_nIndex(index), m_strName(name ? name : "") {}

  // Replaces an object of that name.
  void AddObject(const char* name, LONG type, LONG indicator);
  // out may be null; left as it is when there is no such object.
  BOOL GetObject(const char* name, CMatPtr<CChartPanelObject>* out) const;
  void RemoveObject(const char* name);
  void RemoveAllObjects(LONG type);
  // Trend, speed and gann lines.
  void RemoveLineObjects();
  // The panel's index, and that of every object on it.
  void SetIndex(LONG index);
  LONG GetIndex() const { return m_nIndex; }
  std::string GetName() const { return m_strName; }
  size_t GetObjectsSize() const { return m_objects.size(); }
  // Over the objects in name order, all or of one type (601 asks for trend
  // lines); valid until the next call.
  CZorIterator<Objects> GetIteratorObjects();
  CZorIterator<Objects> GetIteratorObjects(LONG type);
  int GetCountObjectType(LONG type) const;
  BOOL HasIndicators() const;

 private:
  std::map<std::string, CMatPtr<CChartPanelObject>> m_objects;
  LONG m_nIndex = -1;
  std::string m_strName;
  Objects m_iteration;
};
