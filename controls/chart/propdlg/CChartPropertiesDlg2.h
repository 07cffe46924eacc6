// CChartPropertiesDlg2: the chart's Properties dialog, the whole look of the
// document's current template in three trees side by side (colours, style,
// series). Modeless; made by the document's Properties command, which
// disables the chart's window while it is open. OK writes the trees into
// the template and the template into the charting control; Cancel writes
// nothing. Each chart remembers which categories were expanded and where
// the dialog stood. Deletes itself when its window goes. UI thread only.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "CChartChangeIndicator.h"
#include "proptree/COptionTree.h"

class CChartDoc;
class CChartProperties;

class CChartPropertiesDlg2 : public CDialog {
 public:
  struct CColorState {
    COptionTreeItemColor* item;
    CChartChangeIndicator<ULONG>* value;
  };
  struct CCheckBoxState {
    COptionTreeItemCheckBox* item;
    CChartChangeIndicator<int>* value;
  };
  struct CEditState {
    COptionTreeItemEdit* item;
    CChartChangeIndicator<LONG>* value;
  };
  struct CExpandedState {
    std::string name;
    int expanded = 1;
    COptionTreeItem* item = nullptr;
  };
  struct CExpandedStates {
    std::map<std::string, CExpandedState> states;
    CPoint location{0, 0};
    void SetItem(const std::string& name, COptionTreeItem* item, int expanded);
    void RemoveNotInList(const std::map<std::string, std::string>& names);
  };

  explicit CChartPropertiesDlg2(CChartDoc* doc);
  void SetParent(CWnd* parent) { m_pParent = parent; }
  // The chart's remembered state goes with its document.
  static void Remove(CChartDoc* doc) { s_states.erase(doc); }
  static const CExpandedStates* GetExpandedStates(CChartDoc* doc);
  COptionTree& Tree(int index) { return index == 0 ? m_treeColor : index == 1 ? m_treeStyle : m_treeSeries; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void Configure();
  // "Expand All" and "Collapse All" on the tree clicked, or on all three
  // when the dialog itself was.
  void OnContextMenu(CWnd* wnd, CPoint point);

 private:
  CChartProperties& Props();
  COptionTreeItem* Category(COptionTree& tree, COptionTreeItem* parent, const std::string& label);
  void Colour(COptionTree& tree, COptionTreeItem* parent, const char* label, CChartChangeIndicator<ULONG>& value);
  void Check(COptionTree& tree, COptionTreeItem* parent, int labelId, CChartChangeIndicator<int>& value);
  void Forget();
  void End();

  COptionTree m_treeColor, m_treeStyle, m_treeSeries;
  std::vector<CColorState> m_colorStates;
  std::vector<CCheckBoxState> m_checkStates;
  std::vector<CEditState> m_editStates;
  std::map<int, COptionTreeItem*> m_specialItems;
  CChartDoc* m_pDoc;
  CWnd* m_pParent = nullptr;
  std::map<std::string, std::string> m_keys;
  static std::map<CChartDoc*, CExpandedStates> s_states;
};
