/*
 * Builds the frame window of a chart, stacks two toolbar rows between the caption bar and the
 * view, and passes commands on. OnCreate makes the rows first, then looks up the document and
 * starts the idle timer; m_pDoc stays null when the control holds no chart document, so its users
 * test it. Toolbar commands reach the manager through OnCommand, while a pick from the context
 * menu goes straight to the document.
 */
#include "CChartAxDocFrame.h"

#include <algorithm>

#include "CChartDoc.h"
#include "CChartMgr.h"
#include "CChartPanel.h"
#include "CChartPopupMenu.h"
#include "ui/menu.h"
#include "zorcommon/CActiveXDocControl.h"

namespace {
constexpr LRESULT kMaNoActivate = 0;  // WM_MOUSEACTIVATE's answer without the base's
// Both rows are created with this one id, so OnNotify needs a single comparison to recognise
// either of them.
constexpr UINT kToolBarId = 59392;    // AFX_IDW_TOOLBAR
constexpr DWORD kCtrlStyle = 0x50003804;  // child, visible, flat, list, custom erase, no resize
constexpr DWORD kBarStyle = 0x50002000;   // child, visible, aligned at the top
constexpr DWORD kExStyle = 0x09;          // drop-down arrows, mixed buttons
// TBN_FIRST is -700 and this code lies 12 below it; the cast matches the unsigned NMHDR::code it
// is compared with.
constexpr UINT kTbnGetObject = static_cast<UINT>(-712);  // TBN_GETOBJECT
}  // namespace

int CChartAxDocFrame::OnCreate(CREATESTRUCT* create) {
  if (CAxDocFrame::OnCreate(create) == -1) return -1;
  for (CChartToolBar* row : {&m_toolBar1, &m_toolBar2}) {
    // A row that cannot be made is left out; the frame opens without it.
    if (row->CreateEx(this, kCtrlStyle, kBarStyle, RECT{}, kToolBarId)) row->SetExtendedStyle(kExStyle);
  }
  if (m_toolBar2.m_hWnd) m_toolBar2.ShowWindow(SW_HIDE);
  m_toolBarMgr.CreateToolTipCtrl(this);
  if (CActiveXDocControl* ctrl = GetCtrl()) m_pDoc = dynamic_cast<CChartDoc*>(ctrl->GetDocument());
  // A failed SetTimer leaves 0 here, which OnTimer rejects explicitly.
  m_nIdleTimerID = SetTimer(CChartMgr::GetTimerIDIdleCmdUI(), kIdlePeriodMs, nullptr);
  return 0;
}

// Tests the row's own WS_VISIBLE bit, which stays set while a parent is hidden, so the height is
// right before the frame is shown. RecalcLayout skips rows by the same test; the two must change
// together or the view and the rows would overlap.
int CChartAxDocFrame::ToolBarsHeight() const {
  int height = 0;
  for (const CChartToolBar* row : {&m_toolBar1, &m_toolBar2})
    if (row->m_hWnd && (row->GetStyle() & WS_VISIBLE)) height += row->GetRowHeight();
  return height;
}

RECT CChartAxDocFrame::ViewRect() {
  RECT r = CAxDocFrame::ViewRect();
  // The clamp keeps the rectangle from turning inside out: with top 20, bottom 30 and a 28-pixel
  // row, top becomes 30 and the view is empty.
  r.top = std::min(r.bottom, r.top + ToolBarsHeight());
  return r;
}

void CChartAxDocFrame::RecalcLayout() {
  RECT client{};
  GetClientRect(&client);
  int y = GetCaptionBarHeight();
  for (CChartToolBar* row : {&m_toolBar1, &m_toolBar2}) {
    if (!row->m_hWnd || !(row->GetStyle() & WS_VISIBLE)) continue;
    const int h = row->GetRowHeight();
    // With a caption of 20 and two visible rows of 28, the rows start at 20 and 48; a hidden row
    // leaves no gap.
    row->MoveWindow(RECT{0, y, client.right, y + h});
    y += h;
  }
  CAxDocFrame::RecalcLayout();
}

void CChartAxDocFrame::OnSize(UINT type, int cx, int cy) {
  m_toolBarMgr.ParentSizeChanged(cx, cy);
  CAxDocFrame::OnSize(type, cx, cy);
}

void CChartAxDocFrame::OnTimer(UINT_PTR id) {
  if (id == 0 || id != m_nIdleTimerID) return;
  // The direct children refresh their command states (the toolbar rows).
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (CWnd::FromHandlePermanent(child)) ::SendMessage(child, WM_IDLEUPDATECMDUI, 1, 0);
}

void CChartAxDocFrame::OnDestroy() {
  if (m_pDoc) m_pDoc->SetFrameDestroyed(TRUE);
  CAxDocFrame::OnDestroy();
}

BOOL CChartAxDocFrame::OnCommand(WPARAM wParam, LPARAM) {
  // Every command is the toolbar manager's; the frame routes nothing else.
  return m_toolBarMgr.OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF),
                               nullptr, nullptr);
}

BOOL CChartAxDocFrame::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != kToolBarId) return FALSE;
  if (hdr->code == TBN_DROPDOWN) {
    // The cast holds only because TBN_DROPDOWN is sent with an NMTOOLBAR, whose first member is
    // the NMHDR.
    m_toolBarMgr.OnToolbarDropDown(reinterpret_cast<const NMTOOLBAR*>(lParam));
    if (result) *result = 0;
    return TRUE;
  }
  if (hdr->code == kTbnGetObject) {
    if (result) *result = 0;
    return TRUE;
  }
  return FALSE;
}

// The menu is cached by the document, so the entries' enabled states are worked out afresh on each
// opening.
void CChartAxDocFrame::OnContextMenu(POINT point) {
  constexpr int kContextMenu = 17417, kRemoveObject = 17433, kRemoveSimilar = 17434, kObjectProperties = 17435,
                kLoadDefault = 17446;
  if (!m_pDoc) return;
  CMatPtr<CChartPopupMenu> menu(nullptr);
  if (!m_pDoc->GetPopupMenu(kContextMenu, &menu) || !menu.GetPtr() || !menu->GetHMenu()) return;
  if (m_pDoc->GetPanelCount() == 0) return;
  const BOOL onSelected = m_pDoc->IsClickedOnSelItem();
  menu->EnableMenuItem(kRemoveObject, onSelected);
  const CChartEventInfo click = m_pDoc->GetEventInfoRightClick();
  const std::string name = click.GetObjectSubtypeName();
  CMatPtr<CChartProperties> properties = m_pDoc->GetChartProperties();
  CMatPtr<CChartPropertiesSeries> series(nullptr);
  CMatPtr<CChartPropertiesLine> line(nullptr);
  menu->EnableMenuItem(kObjectProperties, onSelected && (properties->GetPropertiesSeries(name.c_str(), &series) ||
                                                         properties->GetPropertiesLine(name.c_str(), &line)));
  CChartPanel* panel = nullptr;
  // More than one object of the type is required: with a single one, removing similar objects
  // would equal removing the object itself.
  menu->EnableMenuItem(kRemoveSimilar, m_pDoc->GetActivePanel(&panel) && panel && onSelected &&
                                           panel->GetCountObjectType(click.GetObjectType()) > 1);
  menu->EnableMenuItem(kLoadDefault, m_pDoc->IsExistDefaultTemplate());
  // TPM_RETURNCMD hands the pick back as the result instead of sending WM_COMMAND, so OnCommand is
  // not involved; 0 means the menu was dismissed.
  const int command =
      static_cast<int>(TrackPopupMenu(menu->GetHMenu(), TPM_RETURNCMD, point.x, point.y, 0, m_hWnd, nullptr));
  if (command > 0) m_pDoc->ExecuteCommand(command, nullptr);
  // The click state is dropped only after the command has run, and on dismissal too, so it cannot
  // carry over to the next menu.
  if (m_pDoc->IsClickedOnSelItem()) m_pDoc->SetClickedOnSelItem(FALSE);
  m_pDoc->ModifyCommand(kRemoveObject, -1, nullptr);
  m_pDoc->RefreshPopupMenuContainingCmd(kRemoveObject);
}

LRESULT CChartAxDocFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEACTIVATE) return kMaNoActivate;
  if (message == WM_CONTEXTMENU) {
    // The SHORT casts keep the sign for monitors left of or above the primary one: 0xFFF6 becomes
    // -10, not 65526.
    OnContextMenu(POINT{static_cast<SHORT>(lParam & 0xFFFF), static_cast<SHORT>((lParam >> 16) & 0xFFFF)});
    return 0;
  }
  return CAxDocFrame::WindowProc(message, wParam, lParam);
}
