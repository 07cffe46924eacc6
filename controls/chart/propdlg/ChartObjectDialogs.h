// The chart's two small property dialogs over one tree: the Object
// Properties dialog of a series or indicator (its colours and bar width) and
// the line dialog of a drawn line (its colour). Modeless like the Properties
// dialog, made by the document's Object Properties command; OK writes the
// tree into the template and the control, Cancel writes nothing; each deletes
// itself when its window goes. UI thread only.
#pragma once
#include <string>
#include <vector>

#include "CChartPropertiesDlg2.h"

class CChartPropertiesSeries;

// A colour item of `label` under `parent` on `value`, with the state OK
// writes back.
COptionTreeItemColor* AddColourItem(COptionTree& tree, COptionTreeItem* parent, const std::string& label,
                                    CChartColourValue& value, std::vector<CChartPropertiesDlg2::CColorState>* colours);

// The series category of a tree ("Series <name>" with its line, up and down
// colours and its bar width), with the states OK writes back.
void AddSeriesCategory(COptionTree& tree, CChartPropertiesSeries& series,
                       std::vector<CChartPropertiesDlg2::CColorState>* colours,
                       std::vector<CChartPropertiesDlg2::CEditState>* edits);

class CChartObjectTreeDlg : public CDialog {
 public:
  CChartObjectTreeDlg(CChartDoc* doc, int treeHeight);
  void SetParent(CWnd* parent) { m_pParent = parent; }
  COptionTree& Tree() { return m_tree; }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override { End(); }
  virtual void Configure() = 0;
  // The tree under the window, the buttons centred below it; FALSE (shown) when the tree cannot be made.
  BOOL Layout();
  void WriteColours();
  void End();

  COptionTree m_tree;
  std::vector<CChartPropertiesDlg2::CColorState> m_colorStates;
  std::vector<CChartPropertiesDlg2::CEditState> m_editStates;
  CChartDoc* m_pDoc;
  CWnd* m_pParent = nullptr;
  int m_nTreeHeight;
};

class CChartPropertiesObjectDlg : public CChartObjectTreeDlg {
 public:
  explicit CChartPropertiesObjectDlg(CChartDoc* doc) : CChartObjectTreeDlg(doc, 150) {}

 protected:
  void Configure() override;
  void OnOK() override;
  void PostNcDestroy() override;
};

class CChartPropertiesLineDlg : public CChartObjectTreeDlg {
 public:
  CChartPropertiesLineDlg(CChartDoc* doc, const std::string& lineName)
      : CChartObjectTreeDlg(doc, 100), m_strLineName(lineName) {}

 protected:
  void Configure() override;
  void OnOK() override;
  void PostNcDestroy() override;

 private:
  std::string m_strLineName;
};
