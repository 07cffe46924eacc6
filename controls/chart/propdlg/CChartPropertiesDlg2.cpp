/*
 * Shows a document's chart properties in three option trees for colours, style and series, and
 * writes them back on OK. Configure builds the items and pairs them with the property values they
 * edit; until OK the properties stay untouched. The expanded categories and the window position
 * are kept per document in a static map that outlives the dialog, so its item pointers must be
 * cleared before the window goes. OK and Cancel both end in the window's destruction, after which
 * the object deletes itself.
 */
#include "CChartPropertiesDlg2.h"

#include <cstdio>
#include <cstdlib>

#include "CChartDoc.h"
#include "CChartErrorMgr.h"
#include "CChartPopupMenu.h"
#include "CChartProperties.h"
#include "CChartPropertiesSeries.h"
#include "CChartResourceMgr.h"
#include "ChartDialogResources.h"
#include "ChartObjectDialogs.h"

// Shared by successive dialogs and keyed by document. The stored item pointers are good only while
// a dialog is open; names, expanded flags and location carry over to the next one.
std::map<CChartDoc*, CChartPropertiesDlg2::CExpandedStates> CChartPropertiesDlg2::s_states;

namespace {

constexpr DWORD kTreeStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kTreeOptions = OT_OPTIONS_SHADEEXPANDCOLUMN | OT_OPTIONS_SHADEROOTITEMS;
// These ids serve twice: as the string resource of an item's label and as its key in
// m_specialItems, where OnOK looks it up.
constexpr int kLocation = 17645, kScaleType = 17641, kRightMargin = 17639;

std::string Text(int id) { return CChartResourceMgr::ToStr(id); }

// Sixteen characters are enough for the longest value, "-2147483648", with its terminator.
std::string Number(LONG value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return text;
}

// A null window gives an empty rectangle, so the layout arithmetic still works when a button is
// absent.
RECT ScreenRect(CWnd* wnd) {
  RECT r{};
  if (wnd) wnd->GetWindowRect(&r);
  return r;
}

}  // namespace

// A name already known takes just the new item pointer and keeps the expanded flag from the last
// dialog; the passed flag counts for a new name only.
void CChartPropertiesDlg2::CExpandedStates::SetItem(const std::string& name, COptionTreeItem* item, int expanded) {
  auto it = states.find(name);
  if (it != states.end()) {
    it->second.item = item;
    return;
  }
  states.emplace(name, CExpandedState{name, expanded, item});
}

// Drops the state of categories no longer shown, such as a series since removed. If it returns
// later it starts with the default flag again. erase hands back the next iterator, so the walk
// goes on past the removed entry.
void CChartPropertiesDlg2::CExpandedStates::RemoveNotInList(const std::map<std::string, std::string>& names) {
  for (auto it = states.begin(); it != states.end();) it = names.count(it->first) ? std::next(it) : states.erase(it);
}

CChartPropertiesDlg2::CChartPropertiesDlg2(CChartDoc* doc)
    : CDialog(chart_dlg::PropertiesDialogTemplate()), m_pDoc(doc) {
  // Leaves an existing entry as it is, which is how the state from an earlier dialog survives.
  s_states.try_emplace(doc);
}

const CChartPropertiesDlg2::CExpandedStates* CChartPropertiesDlg2::GetExpandedStates(CChartDoc* doc) {
  const auto it = s_states.find(doc);
  return it == s_states.end() ? nullptr : &it->second;
}

CChartProperties& CChartPropertiesDlg2::Props() { return *m_pDoc->GetChartProperties().GetPtr(); }

BOOL CChartPropertiesDlg2::OnInitDialog() {
  CDialog::OnInitDialog();
  Configure();
  return TRUE;
}

// The label is the key in both maps, across the three trees, so labels have to differ: a second
// category with the same label would take over the first one's entry.
COptionTreeItem* CChartPropertiesDlg2::Category(COptionTree& tree, COptionTreeItem* parent, const std::string& label) {
  COptionTreeItem* item = tree.InsertItem(new COptionTreeItem(), parent);
  item->SetLabelText(label);
  s_states[m_pDoc].SetItem(label, item, 1);
  m_keys[label] = label;
  return item;
}

void CChartPropertiesDlg2::Colour(COptionTree& tree, COptionTreeItem* parent, const char* label,
                                  CChartChangeIndicator<ULONG>& value) {
  AddColourItem(tree, parent, label, value, &m_colorStates);
}

void CChartPropertiesDlg2::Check(COptionTree& tree, COptionTreeItem* parent, int labelId,
                                 CChartChangeIndicator<int>& value) {
  auto* item = tree.InsertItem(new COptionTreeItemCheckBox(), parent);
  item->SetLabelText(Text(labelId));
  // The box is ticked only for a value of exactly 1. If the item can't be created no pair is
  // recorded, and OnOK leaves that property alone.
  if (item->CreateCheckBoxItem(value.GetVal() == 1, OT_CHECKBOX_SHOWCHECK)) m_checkStates.push_back({item, &value});
}

void CChartPropertiesDlg2::Configure() {
  // Three trees side by side, the buttons centred under the last.
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  RECT window = ScreenRect(this), client{}, okRect = ScreenRect(ok), cancelRect = ScreenRect(cancel);
  GetClientRect(&client);
  // The space between the OK button and the window's lower edge. It is used again as the margin
  // under the trees and above the moved buttons.
  const int d = window.bottom - okRect.bottom;
  CRect r(client.left + 11, client.top, client.right, client.bottom - d);
  const int w = r.Width();
  // Widens the window for two more trees. With a client width of 300, w is 289 and 604 is added;
  // the trees then span 11 to 300, 300 to 601 and 601 to 890 in a client width of 904.
  SetWindowPos(nullptr, 0, 0, window.right - window.left + 2 * w + 26, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER);
  if (!m_treeColor.Create(kTreeStyle, r, this, kTreeOptions, chart_dlg::kTreeColor)) {
    CChartErrorMgr::ProcessError("Failed to create TreeColor control", this);
    return;
  }
  m_treeColor.SetColumn(m_treeColor.GetColumn() + 10);
  r.OffsetRect(w, 0);
  r.right += 12;
  if (!m_treeStyle.Create(kTreeStyle, r, this, kTreeOptions, chart_dlg::kTreeStyle)) {
    CChartErrorMgr::ProcessError("Failed to create TreeStyle control", this);
    return;
  }
  m_treeStyle.SetColumn(m_treeStyle.GetColumn() - 20);
  const int okHeight = okRect.bottom - okRect.top;
  // The third tree ends higher than the others, to leave room for the buttons below it.
  r.bottom -= okHeight + d;
  r.left += w + 12;
  r.right += w;
  if (!m_treeSeries.Create(kTreeStyle, r, this, kTreeOptions, chart_dlg::kTreeSeries)) {
    CChartErrorMgr::ProcessError("Failed to create TreeSeries control", this);
    return;
  }
  const int okWidth = okRect.right - okRect.left, cancelWidth = cancelRect.right - cancelRect.left;
  const int x = r.left + (w - (okWidth + cancelWidth + 10)) / 2, y = r.bottom + d;
  if (ok) ok->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  if (cancel) cancel->SetWindowPos(nullptr, x + okWidth + 16, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  CChartProperties& p = Props();
  COptionTreeItem* colour = Category(m_treeColor, nullptr, Text(17648));
  // The pointers lead into the document's own properties, so OnOK can write to them without
  // looking up names. The order here is the order of the rows.
  const std::pair<const char*, CChartChangeIndicator<ULONG>*> colours[] = {
      {"Background", &p.m_ChartBackColor},
      {"Gradient Top", &p.m_BackGradientTop},
      {"Gradient Bottom", &p.m_BackGradientBottom},
      {"Foreground", &p.m_ChartForeColor},
      {"Up", &p.m_UpColor},
      {"Down", &p.m_DownColor},
      {"Grid", &p.m_Gridcolor},
      {"Line", &p.m_LineColor},
      {"Horiz Separator", &p.m_HorizontalSeparatorColor},
      {"Candle Up Outline", &p.m_CandleUpOutlineColor},
      {"Candle Down Outline", &p.m_CandleDownOutlineColor},
      {"Info Box", &p.m_ValuePanelColor},
      {"Info Gradient Top", &p.m_ValueViewGradientTop},
      {"Info Gradient Bottom", &p.m_ValueViewGradientBottom}};
  for (const auto& [label, value] : colours) Colour(m_treeColor, colour, label, *value);
  Check(m_treeColor, colour, 17649, p.m_UseLineSeriesUpDownColors);

  COptionTreeItem* style = Category(m_treeStyle, nullptr, Text(17650));
  COptionTreeItem* chart = Category(m_treeStyle, style, Text(17651));
  Check(m_treeStyle, chart, 17652, p.m_ThreeDStyle);
  Check(m_treeStyle, chart, 17656, p.m_HorizontalSeparators);
  Check(m_treeStyle, chart, 17657, p.m_DarvasBoxes);
  COptionTreeItem* grid = Category(m_treeStyle, chart, Text(17653));
  Check(m_treeStyle, grid, 17654, p.m_XGrid);
  Check(m_treeStyle, grid, 17638, p.m_RealTimeXLabels);
  Check(m_treeStyle, grid, 17655, p.m_YGrid);
  COptionTreeItem* panel = Category(m_treeStyle, style, Text(17633));
  Check(m_treeStyle, panel, 17635, p.m_DisplayTitles);
  Check(m_treeStyle, panel, 17634, p.m_DisplayTitleBorder);
  COptionTreeItem* xScale = Category(m_treeStyle, style, Text(17636));
  Check(m_treeStyle, xScale, 17637, p.m_ShowRecordsForXLabels);
  auto* margin = m_treeStyle.InsertItem(new COptionTreeItemEdit(), xScale);
  margin->SetLabelText(Text(kRightMargin));
  if (margin->CreateEditItem(OT_EDIT_NUMERICAL, 0)) {
    margin->SetWindowText(Number(p.m_RightDrawingSpacePixels.GetVal()));
    m_specialItems[kRightMargin] = margin;
  }
  COptionTreeItem* yScale = Category(m_treeStyle, style, Text(17640));
  auto* location = m_treeStyle.InsertItem(new COptionTreeItemRadio(), yScale);
  location->SetLabelText(Text(kLocation));
  if (location->CreateRadioItem()) {
    // The alignments 1 and 2 become radio positions 0 and 1; OnOK adds the 1 back, so a saved 2
    // ticks the second radio and is stored as 2 again.
    location->InsertNewRadio(Text(17646), p.m_ScaleAlignment.GetVal() == 1);
    location->InsertNewRadio(Text(17647), p.m_ScaleAlignment.GetVal() == 2);
    m_specialItems[kLocation] = location;
  }
  auto* scale = m_treeStyle.InsertItem(new COptionTreeItemRadio(), yScale);
  scale->SetLabelText(Text(kScaleType));
  if (scale->CreateRadioItem()) {
    scale->InsertNewRadio(Text(17642), p.m_ScaleType.GetVal() == p.GetLinearScaleType());
    scale->InsertNewRadio(Text(17643), p.m_ScaleType.GetVal() == p.GetSemiLogScaleType());
    m_specialItems[kScaleType] = scale;
  }

  if (p.HasSeriesProperties()) {
    auto it = p.GetIteratorPropertiesSeries();
    while (it.HasNext()) {
      CMatPtr<CChartPropertiesSeries> series = *it.Next();
      AddSeriesCategory(m_treeSeries, *series.GetPtr(), &m_colorStates, &m_editStates);
      // The category just added is found through the tree: the last visible row belongs to it, and
      // climbing the parents leads to its top item.
      COptionTreeItem* category = m_treeSeries.VisibleItems().back();
      while (category->GetParent()) category = category->GetParent();
      s_states[m_pDoc].SetItem(category->GetLabelText(), category, 1);
      m_keys[category->GetLabelText()] = category->GetLabelText();
    }
  }

  // Must follow the building of all categories: m_keys is complete only then, and an earlier
  // clean-up would drop the remembered state of series not yet added.
  CExpandedStates& remembered = s_states[m_pDoc];
  remembered.RemoveNotInList(m_keys);
  for (auto& [name, state] : remembered.states)
    if (state.item) state.item->Expand(state.expanded == 1);
  // A location of 0, 0 stands for none remembered, and the window then stays where it was first
  // placed.
  if (remembered.location.x != 0 || remembered.location.y != 0)
    SetWindowPos(nullptr, remembered.location.x, remembered.location.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  for (int i = 0; i < 3; ++i) Tree(i).UpdatedItems();
}

// The order matters. Values and expanded flags are read while the items exist, Forget then clears
// the pointers, the chart is updated, and End comes last because it leads to the deletion of this
// object. Text that is not a number becomes 0 through atol.
void CChartPropertiesDlg2::OnOK() {
  for (const CColorState& s : m_colorStates) s.value->SetVal(s.item->GetColor());
  for (const CCheckBoxState& s : m_checkStates) s.value->SetVal(s.item->GetCheck());
  for (const CEditState& s : m_editStates) s.value->SetVal(std::atol(s.item->GetWindowText().c_str()));
  CChartProperties& p = Props();
  // An item is missing from the map if its control could not be created or Configure stopped
  // early; the property then keeps its value.
  if (auto it = m_specialItems.find(kLocation); it != m_specialItems.end())
    p.m_ScaleAlignment.SetVal(static_cast<COptionTreeItemRadio*>(it->second)->GetCheckedRadio() + 1);
  if (auto it = m_specialItems.find(kScaleType); it != m_specialItems.end())
    p.m_ScaleType.SetVal(static_cast<COptionTreeItemRadio*>(it->second)->GetCheckedRadio() == 0
                             ? p.GetLinearScaleType()
                             : p.GetSemiLogScaleType());
  if (auto it = m_specialItems.find(kRightMargin); it != m_specialItems.end())
    p.m_RightDrawingSpacePixels.SetVal(
        std::atol(static_cast<COptionTreeItemEdit*>(it->second)->GetWindowText().c_str()));
  for (auto& [name, state] : s_states[m_pDoc].states)
    if (state.item) state.expanded = state.item->IsExpanded() ? 1 : 0;
  Forget();
  p.UpdateChartProperties();
  End();
}

// Leaves the properties and the stored expanded flags as they were, but still remembers the window
// position.
void CChartPropertiesDlg2::OnCancel() {
  Forget();
  End();
}

// The map outlives the items, so their pointers are set to null here; the next dialog would
// otherwise call Expand on destroyed ones. The position has to be read while the window still
// exists.
void CChartPropertiesDlg2::Forget() {
  CExpandedStates& remembered = s_states[m_pDoc];
  for (auto& [name, state] : remembered.states) state.item = nullptr;
  const RECT r = ScreenRect(this);
  remembered.location = CPoint(r.left, r.top);
}

void CChartPropertiesDlg2::End() {
  // The parent is enabled before the window is destroyed; otherwise Windows would find it disabled
  // and could activate another application's window.
  if (m_pParent) m_pParent->EnableWindow(TRUE);
  DestroyWindow();
}

void CChartPropertiesDlg2::PostNcDestroy() {
  // The document is told first, while the pointer is still valid, and the deletion comes last. The
  // dialog must therefore be created with new, and callers can't use it after it closes.
  m_pDoc->PropertiesDlgClosed(this);
  CDialog::PostNcDestroy();
  delete this;
}

LRESULT CChartPropertiesDlg2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    // The coordinates are signed 16-bit halves: on a monitor left of the primary one a low word of
    // 0xFFF6 means -10, which the cast to SHORT preserves.
    OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                  CPoint(static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)));
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CChartPropertiesDlg2::OnContextMenu(CWnd* wnd, CPoint point) {
  if (!wnd) return;
  COptionTree* clicked = nullptr;
  // A click on a tree limits the command to that tree. A click on the dialog itself leaves clicked
  // null, which means the three trees together, and other windows get no menu.
  for (int i = 0; i < 3; ++i)
    if (wnd->GetSafeHwnd() == Tree(i).GetSafeHwnd()) clicked = &Tree(i);
  if (!clicked && wnd->GetSafeHwnd() != GetSafeHwnd()) return;
  constexpr int kExpandAll = 17664, kCollapseAll = 17665;
  CChartPopupMenu menu(kExpandAll, Text(kExpandAll).c_str());
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kExpandAll, Text(kExpandAll).c_str());
  menu.AppendMenu(MF_STRING, kCollapseAll, Text(kCollapseAll).c_str());
  // With TPM_RETURNCMD the chosen id is the return value instead of a WM_COMMAND message, and 0
  // means the menu was dismissed.
  const int picked = static_cast<int>(
      ::TrackPopupMenu(menu.GetHMenu(), TPM_RETURNCMD, point.x, point.y, 0, GetSafeHwnd(), nullptr));
  if (picked != kExpandAll && picked != kCollapseAll) return;
  // The remembered states mix the categories of the three trees, so collapsing checks that the id
  // found in a tree belongs to the very same item. Expanding opens the whole tree, while
  // collapsing closes just the categories.
  for (int i = 0; i < 3; ++i) {
    COptionTree& tree = Tree(i);
    if (clicked && clicked != &tree) continue;
    if (picked == kExpandAll) {
      tree.ExpandAllItems();
      continue;
    }
    // Collapse the remembered categories of this tree only.
    for (auto& [name, state] : s_states[m_pDoc].states)
      if (state.item && tree.FindItem(state.item->GetCtrlID()) == state.item) state.item->Expand(FALSE);
    tree.UpdatedItems();
  }
}
