/*
 * Fills a tree with rows that each stand for one value of the chart's template, and on OK copies
 * the rows back. While the rows are built, pairs of item and value address collect in the dialog's
 * state lists; OK walks those lists, then asks the template to update the control. Closing runs
 * through End, whose DestroyWindow leads to PostNcDestroy, where the document is told and the
 * object deletes itself. The base class does the layout and colour write-back, and the two dialogs
 * choose the rows.
 */
#include "ChartObjectDialogs.h"

#include <cstdio>
#include <cstdlib>

#include "CChartDoc.h"
#include "CChartErrorMgr.h"
#include "CChartProperties.h"
#include "CChartPropertiesSeries.h"
#include "CChartResourceMgr.h"
#include "ChartDialogResources.h"
#include "zorcommon/TranslateColor.h"

namespace {

constexpr DWORD kTreeStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kTreeOptions = OT_OPTIONS_SHADEEXPANDCOLUMN | OT_OPTIONS_SHADEROOTITEMS;

void ColourItem(COptionTree& tree, COptionTreeItem* parent, int label, CChartColourValue& value,
                std::vector<CChartPropertiesDlg2::CColorState>* colours) {
  AddColourItem(tree, parent, CChartResourceMgr::ToStr(label), value, colours);
}

}  // namespace

COptionTreeItemColor* AddColourItem(COptionTree& tree, COptionTreeItem* parent, const std::string& label,
                                    CChartColourValue& value, std::vector<CChartPropertiesDlg2::CColorState>* colours) {
  auto* item = tree.InsertItem(new COptionTreeItemColor(), parent);
  item->SetLabelText(label);
  // A system colour shows (and is picked from) the colour it stands for.
  item->CreateColorItem(0, TranslateColor(value.GetVal()), 0);
  // The address of the value is kept, not a copy, so the value must stay where it is until
  // WriteColours has run or the dialog has gone.
  colours->push_back({item, &value});
  return item;
}

void AddSeriesCategory(COptionTree& tree, CChartPropertiesSeries& series,
                       std::vector<CChartPropertiesDlg2::CColorState>* colours,
                       std::vector<CChartPropertiesDlg2::CEditState>* edits) {
  COptionTreeItem* category = tree.InsertItem(new COptionTreeItem());
  category->SetLabelText(CChartResourceMgr::ToStr(17666) + " " + series.GetName());
  ColourItem(tree, category, 17667, series.m_lineColor, colours);
  ColourItem(tree, category, 17668, series.m_upColor, colours);
  ColourItem(tree, category, 17669, series.m_downColor, colours);
  auto* width = tree.InsertItem(new COptionTreeItemEdit(), category);
  width->SetLabelText(CChartResourceMgr::ToStr(17670));
  // If the edit cannot be made, no state is recorded and OK leaves the weight as it was. The
  // longest int, -2147483648, needs 12 bytes with its terminator, so 16 are enough.
  if (width->CreateEditItem(OT_EDIT_NUMERICAL, 0)) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(series.m_weight.GetVal()));
    width->SetWindowText(text);
    edits->push_back({width, &series.m_weight});
  }
}

CChartObjectTreeDlg::CChartObjectTreeDlg(CChartDoc* doc, int treeHeight)
    : CDialog(chart_dlg::PropertiesDialogTemplate()), m_pDoc(doc), m_nTreeHeight(treeHeight) {}

BOOL CChartObjectTreeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The virtual call is made here and not in the constructor, where it would not reach the derived
  // dialog; the buttons Layout measures also exist by now.
  Configure();
  return TRUE;
}

BOOL CChartObjectTreeDlg::Layout() {
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CRect window, okRect, cancelRect;
  GetWindowRect(&window);
  ok->GetWindowRect(&okRect);
  cancel->GetWindowRect(&cancelRect);
  // The window's outer height is set first, since the steps below measure from the resulting
  // client area. The caption and frame come out of this height, so the tree ends up shorter than
  // m_nTreeHeight.
  SetWindowPos(nullptr, 0, 0, window.Width(), m_nTreeHeight + 2 * 10 + okRect.Height(), SWP_NOMOVE | SWP_NOZORDER);
  ScreenToClient(&okRect);
  ScreenToClient(&cancelRect);
  // The template's spacing between the buttons is kept: 49 - (7 + 34) = 8 dialog units, here in
  // pixels.
  const int gap = cancelRect.left - okRect.right;
  CRect client;
  GetClientRect(&client);
  GetWindowRect(&window);
  const int x = (window.Width() - (okRect.Width() + gap + cancelRect.Width())) / 2;
  const int bottom = client.bottom;
  ok->SetWindowPos(nullptr, x, bottom - 10 - okRect.Height() - 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  cancel->SetWindowPos(nullptr, x + okRect.Width() + gap, bottom - 10 - cancelRect.Height() - 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER);
  // The tree stops at button height + 20 above the client bottom and the buttons start at button
  // height + 12, which leaves 8 pixels between them.
  const CRect tree(client.left + 9, client.top, client.right - 9, client.bottom - (okRect.Height() + 20));
  if (!m_tree.Create(kTreeStyle, tree, this, kTreeOptions, chart_dlg::kTreeColor)) {
    CChartErrorMgr::ProcessError("Failed to create TreeObject control", this);
    return FALSE;
  }
  return TRUE;
}

void CChartObjectTreeDlg::WriteColours() {
  for (const auto& s : m_colorStates) s.value->SetVal(s.item->GetColor());
}

void CChartObjectTreeDlg::End() {
  // The parent is enabled before the window goes, so it can take the activation. DestroyWindow
  // ends in `delete this`, so no member may be touched after End.
  if (m_pParent) m_pParent->EnableWindow(TRUE);
  DestroyWindow();
}

void CChartPropertiesObjectDlg::Configure() {
  if (!Layout()) return;
  CChartPanel* active = nullptr;
  CMatPtr<CChartPropertiesSeries> series(nullptr);
  // Without an active panel or a series of the right-clicked name the tree stays empty, and OK
  // then has no states to write.
  if (m_pDoc->GetActivePanel(&active) &&
      m_pDoc->GetChartProperties()->GetPropertiesSeries(m_pDoc->GetRightClickObjectName().c_str(), &series))
    AddSeriesCategory(m_tree, *series.GetPtr(), &m_colorStates, &m_editStates);
  m_tree.ExpandAllItems();
}

void CChartPropertiesObjectDlg::OnOK() {
  WriteColours();
  // Text without a leading number, including empty text, becomes 0. The values must be set before
  // UpdateChartProperties, which works from the template.
  for (const auto& s : m_editStates) s.value->SetVal(std::atol(s.item->GetWindowText().c_str()));
  m_pDoc->GetChartProperties()->UpdateChartProperties();
  End();
}

void CChartPropertiesObjectDlg::PostNcDestroy() {
  // The document hears of the closing while the object is still whole; the delete has to come
  // last.
  m_pDoc->ObjectDlgClosed(this);
  CDialog::PostNcDestroy();
  delete this;
}

void CChartPropertiesLineDlg::Configure() {
  SetWindowText(m_strLineName.c_str());
  if (!Layout()) return;
  CMatPtr<CChartPropertiesLine> line(nullptr);
  if (m_pDoc->GetChartProperties()->GetPropertiesLine(m_strLineName.c_str(), &line)) {
    COptionTreeItem* category = m_tree.InsertItem(new COptionTreeItem());
    category->SetLabelText(CChartResourceMgr::ToStr(17671) + " " + line->GetName());
    ColourItem(m_tree, category, 17672, line->m_lineColor, &m_colorStates);
  }
  m_tree.ExpandAllItems();
}

void CChartPropertiesLineDlg::OnOK() {
  // The colour goes into the template first, because the update is given just the line's name and
  // not the new colour.
  WriteColours();
  // The template reports a control error of its own.
  m_pDoc->GetChartProperties()->UpdateLineProperties(m_strLineName.c_str());
  End();
}

void CChartPropertiesLineDlg::PostNcDestroy() {
  m_pDoc->LineDlgClosed(this);
  CDialog::PostNcDestroy();
  delete this;
}
