// The button table of one chart toolbar row: each button's info (id, its
// button and button-information records, where it was inserted, whether
// its last click left it checked, the edit box it holds, its row) by id and
// in insertion order. Owned by the toolbar manager; the chart's UI thread.
#pragma once
#include <map>
#include <vector>

#include "CMatPtr.h"
#include "ui/toolbar.h"

class CChartToolBar;

struct CChartTBButton : TBBUTTON {
  CChartTBButton() : TBBUTTON{} {}
};

struct CChartTBButtonInfo : TBBUTTONINFO {
  CChartTBButtonInfo() : TBBUTTONINFO{} { cbSize = 32; }
};

struct CChartToolBarButtonInfo {
  explicit CChartToolBarButtonInfo(int id, int index);
  int m_nID;
  CMatPtr<CChartTBButton> m_spButton;
  CMatPtr<CChartTBButtonInfo> m_spButtonInfo;
  int m_nIndex;
  BOOL m_bChecked = FALSE;
  CWnd* m_pChild = nullptr;  // the manager's edit box for the symbol placeholder
  CChartToolBar* m_pToolBar = nullptr;
};

class CChartToolBarButtonInfos {
 public:
  ~CChartToolBarButtonInfos() { Clear(); }
  // An id already present keeps its old entry in the map.
  void Add(int id, int index);
  void RemoveByIndex(int i);
  BOOL Get(int id, CMatPtr<CChartToolBarButtonInfo>* out) const;
  int GetIDFromIndex(int i) const;
  void GetLastButtonIDAndIndex(int* id, int* index) const;
  // Every button of the table, in order, exactly enabled (checks and presses cleared).
  void EnableButtons(CChartToolBar* row, BOOL enable);
  int GetCount() const { return static_cast<int>(m_order.size()); }
  void SetWidth(int width) { m_nWidth = width; }
  int GetWidth() const { return m_nWidth; }
  void Clear();

 private:
  std::map<int, CMatPtr<CChartToolBarButtonInfo>> m_byId;
  std::vector<CMatPtr<CChartToolBarButtonInfo>> m_order;
  int m_nWidth = 0;
};
