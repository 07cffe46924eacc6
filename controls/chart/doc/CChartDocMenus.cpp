// The chart document's menus: the builders that turn its command lists into
// menus, the lookups of a command's menu, the radio mark of a chosen
// command, and the context menu's aim at a right-clicked object.
#include "CChartDoc.h"
#include "CChartToolBarMgr.h"
#include "CChartResourceMgr.h"
#include "ChartCommandIDs.h"
#include "ChartDocGuarded.h"
#include "ChartPopupIDs.h"

using namespace chart_cmd;
using chart_doc::Guarded;
namespace menu_id = chart_menu;

BOOL CChartDoc::GetPopupMenu(int id, CMatPtr<CChartPopupMenu>* out) { return m_pPopupMenusMgr->GetPopupMenu(id, out); }

// Finds the builder by the menu's ID and calls it through a member pointer. An ID outside the
// table returns FALSE and leaves the menu as it came, so a new menu needs both a builder and a row
// here.
BOOL CChartDoc::FillPopupMenu(CChartPopupMenu& menu) {
  using Builder = void (CChartDoc::*)(CChartPopupMenu&);
  static const std::pair<int, Builder> kBuilders[] = {
      {menu_id::kContextMain, &CChartDoc::AppendMenuItemsContextMain},
      {menu_id::kStyles, &CChartDoc::AppendMenuItemsStyles},
      {menu_id::kIndicators, &CChartDoc::AppendMenuItemsIndicators},
      {menu_id::kIntervals, &CChartDoc::AppendMenuItemsIntervals},
      {menu_id::kMinPeriods, &CChartDoc::AppendMenuItemsMinPeriods},
      {menu_id::kHourPeriods, &CChartDoc::AppendMenuItemsHourPeriods},
      {menu_id::kDayPeriods, &CChartDoc::AppendMenuItemsDayPeriods},
      {menu_id::kWeekPeriods, &CChartDoc::AppendMenuItemsWeekPeriods},
      {menu_id::kMonthPeriods, &CChartDoc::AppendMenuItemsMonthPeriods},
      {menu_id::kTemplates, &CChartDoc::AppendMenuItemsTemplates}};
  for (const auto& [id, builder] : kBuilders)
    if (id == menu.GetID()) {
      (this->*builder)(menu);
      return TRUE;
    }
  return FALSE;
}

namespace {

// Appends each command of the list: separators, submenus at their places,
// plain items otherwise; a radio group keyed by the first command when asked.
template <class Submenus>
void AppendItems(CChartDoc& doc, CChartPopupMenu& menu, CChartDoc::CommandIterator it, bool radio,
                 const Submenus& submenus) {
  // -1 means no plain item has been appended yet. Separators and submenus skip the grouping below,
  // so the key is the first plain item: commands 40, 41 and 42 would join as (40, 40), (40, 41)
  // and (40, 42).
  int group = -1;
  while (it.HasNext()) {
    CMatPtr<CChartCommand> command = *it.Next();
    const int id = command->GetID();
    // Tested before the ID is looked up among the submenus, so a separator never reaches the name
    // or the radio group.
    if (id == kSeparator) {
      menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
      continue;
    }
    int submenu = -1;
    for (const auto& [place, popup] : submenus)
      if (place == id) submenu = popup;
    if (submenu != -1) {
      CMatPtr<CChartPopupMenu> child(nullptr);
      // A command with a submenu place never becomes a plain item. If its popup cannot be had, the
      // entry is left out altogether.
      if (doc.GetPopupMenu(submenu, &child)) menu.AppendMenuPopup(child);
      continue;
    }
    menu.AppendMenu(MF_STRING, static_cast<UINT>(id), command->GetName().c_str());
    if (radio) {
      if (group == -1) group = id;
      menu.AddToButtonGroup(group, id);
    }
  }
}

using Places = std::initializer_list<std::pair<int, int>>;

}  // namespace

void CChartDoc::AppendMenuItemsContextMain(CChartPopupMenu& menu) {
  // In each pair the left value is a command ID from chart_cmd and the right one a popup ID from
  // chart_menu; the two kStyles are different constants' names, not one value used twice.
  AppendItems(*this, menu, GetIteratorCommandsContextMain(), false,
              Places{{kStyles, menu_id::kStyles}, {kIndicatorsPlace, menu_id::kIndicators},
                     {kTemplatePlace, menu_id::kTemplates}});
}

void CChartDoc::AppendMenuItemsStyles(CChartPopupMenu& menu) {
  // The styles exclude one another, so they form a radio group; the context, indicator and
  // template menus pass false.
  AppendItems(*this, menu, GetIteratorCommandsStyle(), true, Places{});
}

void CChartDoc::AppendMenuItemsIndicators(CChartPopupMenu& menu) {
  AppendItems(*this, menu, GetIteratorCommandsIndicator(), false, Places{});
}

void CChartDoc::AppendMenuItemsTemplates(CChartPopupMenu& menu) {
  AppendItems(*this, menu, GetIteratorCommandsTemplates(), false, Places{});
}

void CChartDoc::AppendMenuItemsIntervals(CChartPopupMenu& menu) {
  // The five interval commands named here are replaced by their period menus; any other command in
  // the list stays a plain item.
  AppendItems(*this, menu, GetIteratorCommandsInterval(), false,
              Places{{kMinute, menu_id::kMinPeriods}, {kHour, menu_id::kHourPeriods}, {kDay, menu_id::kDayPeriods},
                     {kWeek, menu_id::kWeekPeriods}, {kMonth, menu_id::kMonthPeriods}});
}

void CChartDoc::AppendPeriodItems(CChartPopupMenu& menu, CommandIterator it) {
  AppendItems(*this, menu, it, true, Places{});
  // The radio group made by AppendItems covers one menu only. Joining the popup group ties the
  // minute, hour, day, week and month menus together in the manager.
  m_pPopupMenusMgr->AddPopupMenuToPopupGroup(menu_id::kPeriodsGroup, menu.GetID());
}

void CChartDoc::AppendMenuItemsMinPeriods(CChartPopupMenu& menu) { AppendPeriodItems(menu, GetIteratorCommandsMinPeriods()); }
void CChartDoc::AppendMenuItemsHourPeriods(CChartPopupMenu& menu) { AppendPeriodItems(menu, GetIteratorCommandsHourPeriods()); }
void CChartDoc::AppendMenuItemsDayPeriods(CChartPopupMenu& menu) { AppendPeriodItems(menu, GetIteratorCommandsDayPeriods()); }
void CChartDoc::AppendMenuItemsWeekPeriods(CChartPopupMenu& menu) { AppendPeriodItems(menu, GetIteratorCommandsWeekPeriods()); }
void CChartDoc::AppendMenuItemsMonthPeriods(CChartPopupMenu& menu) {
  AppendPeriodItems(menu, GetIteratorCommandsMonthPeriods());
}

BOOL CChartDoc::GetPopupMenuContainingCmd(int cmdId, CMatPtr<CChartPopupMenu>* out) {
  // The hour and week periods are searched too, so that every period shows
  // its mark as the others do.
  const std::pair<CChartCommands*, int> kLists[] = {
      {&m_cmdIntervals, menu_id::kIntervals},     {&m_cmdDayPeriods, menu_id::kDayPeriods},
      {&m_cmdMonthPeriods, menu_id::kMonthPeriods}, {&m_cmdMinPeriods, menu_id::kMinPeriods},
      {&m_cmdHourPeriods, menu_id::kHourPeriods},  {&m_cmdWeekPeriods, menu_id::kWeekPeriods},
      {&m_cmdStyles, menu_id::kStyles}};
  // The first list holding the command wins, so an ID in both the intervals and a period list
  // resolves to the intervals menu. GetCommand with a null output serves as a presence test.
  // Indicator, template and context commands are not searched and give FALSE.
  for (const auto& [list, popup] : kLists)
    if (list->GetCommand(cmdId, nullptr)) return GetPopupMenu(popup, out);
  return FALSE;
}

void CChartDoc::CheckMenuRadioItem(const CChartCommandParams& params) {
  // Executors may be called with empty parameters, as ShowCurChartInterval does with
  // ExecuteRefreshData; there is then no command to mark.
  if (params.GetParams().empty()) return;
  const auto* command = dynamic_cast<const CChartCommand*>(params.GetParams().front());
  if (!command) return;
  CMatPtr<CChartPopupMenu> menu(nullptr);
  if (!GetPopupMenuContainingCmd(command->GetID(), &menu)) return;
  // The manager gets the first try, and the menu marks the item itself only when the manager
  // returns FALSE.
  if (!m_pPopupMenusMgr->CheckRadioItem(command->GetID(), menu->GetID()))
    menu->CheckMenuRadioItem(static_cast<UINT>(command->GetID()));
}

void CChartDoc::RefreshPopupMenuContainingCmd(int cmdId) {
  // The remove command is the one whose text follows the clicked object; other IDs need no
  // refresh.
  if (cmdId != kRemoveObject) return;
  CMatPtr<CChartPopupMenu> context(nullptr);
  CMatPtr<CChartCommand> command(nullptr);
  // The text is read from the command, not passed in, so ModifyCommand has to run before this
  // method.
  if (GetPopupMenu(menu_id::kContextMain, &context) && m_cmdContextMain.GetCommand(cmdId, &command))
    context->ModifyMenuItem(cmdId, command->GetName().c_str());
}

void CChartDoc::ProcessChartEventItemRightClick(LONG objectType, const char* objectName) {
  // Kept for commands chosen later from the menu: ExecuteContextRemoveObjects reads the type and
  // ExecuteContextObjectProperties the name. Both are stored before the early return below, so
  // they also hold for type 501.
  m_lRightClickObjectType = objectType;
  // Building a std::string from a null pointer is undefined, hence the empty name instead.
  m_strRightClickObjectName = objectName ? objectName : "";
  // Takes the active panel over from the control first, because the enumeration at the end of this
  // method uses that index.
  if (CComPtr<_DStockChartX> chart = GetChart())
    Guarded(*this, __LINE__, [&] { m_pPanelsMgr->SetActivePanelIdx(static_cast<int>(chart->GetActivePanel())); });
  CMatPtr<CChartPopupMenu> context(nullptr);
  // The candle price series is the chart itself: it is never offered for removal.
  if (!GetPopupMenu(menu_id::kContextMain, &context) || objectType == 501) return;
  // The command is changed first and the menu item then copies its new name; in the reverse order
  // the menu would show the previous object's text.
  ModifyCommand(kRemoveObject, objectType, m_strRightClickObjectName.c_str());
  RefreshPopupMenuContainingCmd(kRemoveObject);
  SetClickedOnSelItem(TRUE);
  m_pPanelsMgr->EnumPanelObjects(m_pPanelsMgr->GetActivePanelIdx());
}

void CChartDoc::ShowCurChartInterval() {
  if (m_cmdIntervals.IsEmpty()) return;
  // Data and panels are emptied before ExecuteRefreshData asks for the current span's first
  // records again.
  m_pDataMgr->Clear();
  m_pPanelsMgr->Clear();
  if (CComPtr<_DStockChartX> chart = GetChart()) Guarded(*this, __LINE__, [&] { chart->PutFixedScale(VARIANT_FALSE); });
  // The fixed scale lives in three places, the control, this flag and the toolbar button, and all
  // three are released together.
  m_bFixedScale = FALSE;
  if (CChartToolBarMgr* toolbars = ToolBarMgr()) toolbars->SetFixedScale(FALSE);
  ExecuteRefreshData(CChartCommandParams());
}
