// The chart document's command lists: what each holds, when it is filled,
// running a command by id and aiming the remove-object command.
#include <cstdio>

#include "CChartDoc.h"
#include "CChartIDMgr.h"
#include "CChartResourceMgr.h"
#include "ChartCommandIDs.h"
#include "ChartErrorText.h"

using namespace chart_cmd;

// Fills the chart document's command lists from fixed rows of id and executor or, for styles and
// indicators, from what the control enumerates, and runs a command by its id. The document's
// ExecuteCommand walks the lists through SearchOrder, and the command it finds calls its stored
// member function back on the document. Some lists are filled the first time their iterator is
// asked for, others only when their initializer is called. The remove-object command can also be
// aimed at one object, which changes its caption.
BOOL CChartCommand::ExecuteCommand(CChartDoc* doc, CObject* param) {
  if (!m_pfnExecutor || !doc) return FALSE;
  // The parameters are rebuilt for each run: the command itself comes first, then the caller's
  // object if there is one. An executor can therefore count on the first entry, but must check
  // that a second exists.
  m_params.GetParams().clear();
  m_params.GetParams().push_back(this);
  if (param) m_params.GetParams().push_back(param);
  (doc->*m_pfnExecutor)(m_params);
  // TRUE says that an executor was called, not that its work succeeded; executors return nothing.
  return TRUE;
}

namespace {
// The source label that goes with the line number into ProcessError2.
constexpr const char* kSource = "ChartDoc";
}

void CChartDoc::AddCommands(CChartCommands& list, const CommandRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // A separator has no text of its own, so the resource lookup is skipped for it.
    const std::string text = rows[i].id == kSeparator ? std::string() : CChartResourceMgr::ToStr(rows[i].id);
    CMatPtr<CChartCommand> added(nullptr);
    list.AddCommand(rows[i].id, text.c_str(), &added);
    // A row without an executor still gives a listed command, but running it returns FALSE and
    // does nothing.
    if (added.GetPtr() && rows[i].executor) added->SetCommandExecutor(rows[i].executor);
  }
}

// The rows are static, so one table per use is built once and serves every document. That works
// because a row holds just an id and a member function pointer; the document is supplied when the
// command runs.
#define CHART_ROWS(list, ...)                          \
  do {                                                 \
    static const CommandRow rows[] = {__VA_ARGS__};    \
    AddCommands(list, rows, std::size(rows));          \
  } while (0)

void CChartDoc::InitializeCommandsContextMain() {
  // Emptied first, so that a repeated call rebuilds the list instead of adding the rows a second
  // time.
  m_cmdContextMain.Clear();
  // The rows stand in menu order. Those with a null executor, such as kStyles and kTemplatePlace,
  // hold a position and have nothing to run.
  CHART_ROWS(m_cmdContextMain, {kStyles, nullptr}, {kIndicatorsPlace, nullptr}, {kSeparator, nullptr},
             {kRemoveObject, &CChartDoc::ExecuteContextRemoveObject},
             {kRemoveObjects, &CChartDoc::ExecuteContextRemoveObjects}, {kSeparator, nullptr},
             {kAllSameHeight, &CChartDoc::ExecuteContextAllSameHeight},
             {kMinimize, &CChartDoc::ExecuteContextMinimize}, {kMaximize, &CChartDoc::ExecuteContextMaximize},
             {kSeparator, nullptr}, {kObjectProperties, &CChartDoc::ExecuteContextObjectProperties},
             {kSeparator, nullptr}, {kTemplatePlace, nullptr}, {kSeparator, nullptr},
             {kProperties, &CChartDoc::ExecuteContextProperties});
}

void CChartDoc::InitializeCommandsStyles() {
  CComPtr<_DStockChartX> chart = GetChart();
  // Without a control the style list stays as it is.
  if (!chart) return;
  // Each style arrives as an enumeration event during the call (AddCommandChartStyle).
  try {
    chart->EnumPriceStyles();
  } catch (const _com_error& e) {
    // Styles that arrived before the failure stay in the list.
    ProcessError2(ChartErrorText(e).c_str(), kSource, __LINE__);
  }
}

void CChartDoc::InitializeCommandsAddIndicator() {
  if (CComPtr<_DStockChartX> chart = GetChart()) {
    try {
      chart->EnumIndicators();
    } catch (const _com_error& e) {
      ProcessError2(ChartErrorText(e).c_str(), kSource, __LINE__);
    }
  }
  // Sorted even after a failed enumeration, so whatever did arrive is in order.
  // AddCommandIndicator takes the ids on arrival, before this sort, so id order and list order can
  // differ.
  m_cmdIndicators.Sort();
}

void CChartDoc::InitializeCommandsIntervals() {
  m_cmdIntervals.Clear();
  // The hour row uses the one-hour period's executor, so kHour and kHour1 run the same code.
  CHART_ROWS(m_cmdIntervals, {kTick, &CChartDoc::ExecuteInsertDataTick},
             {kMinute, &CChartDoc::ExecuteInsertDataMinute}, {kHour, &CChartDoc::ExecuteInsertDataHourPeriod01},
             {kDay, &CChartDoc::ExecuteInsertDataDay}, {kWeek, &CChartDoc::ExecuteInsertDataWeek},
             {kMonth, &CChartDoc::ExecuteInsertDataMonth});
  // The period lists are filled along with the intervals, because their iterators do not fill them
  // on demand.
  InitializeCommandsMinPeriods();
  InitializeCommandsHourPeriods();
  InitializeCommandsDayPeriods();
  InitializeCommandsWeekPeriods();
  InitializeCommandsMonthPeriods();
}

void CChartDoc::InitializeCommandsProperties() {
  CHART_ROWS(m_cmdProperties, {kShowCrossHair, &CChartDoc::ExecutePropShowCrossHair},
             {kHideCrossHair, &CChartDoc::ExecutePropHideCrossHair},
             {kShowInfoBox, &CChartDoc::ExecutePropShowInfoBox},
             {kHideInfoBox, &CChartDoc::ExecutePropHideInfoBox}, {kFixedScale, &CChartDoc::ExecutePropFixedScale});
}

void CChartDoc::InitializeCommandsMinPeriods() {
  // Sixty minutes is a minute period with its own id and executor, separate from kHour1.
  CHART_ROWS(m_cmdMinPeriods, {kMinute1, &CChartDoc::ExecuteInsertDataMinutePeriod01},
             {kMinute5, &CChartDoc::ExecuteInsertDataMinutePeriod05},
             {kMinute10, &CChartDoc::ExecuteInsertDataMinutePeriod10},
             {kMinute15, &CChartDoc::ExecuteInsertDataMinutePeriod15},
             {kMinute30, &CChartDoc::ExecuteInsertDataMinutePeriod30},
             {kMinute60, &CChartDoc::ExecuteInsertDataMinutePeriod60});
}

void CChartDoc::InitializeCommandsHourPeriods() {
  CHART_ROWS(m_cmdHourPeriods, {kHour1, &CChartDoc::ExecuteInsertDataHourPeriod01},
             {kHour4, &CChartDoc::ExecuteInsertDataHourPeriod04});
}

void CChartDoc::InitializeCommandsDayPeriods() {
  CHART_ROWS(m_cmdDayPeriods, {kDay1, &CChartDoc::ExecuteInsertDataDayPeriod01},
             {kDay2, &CChartDoc::ExecuteInsertDataDayPeriod02}, {kDay4, &CChartDoc::ExecuteInsertDataDayPeriod04},
             {kDay7, &CChartDoc::ExecuteInsertDataDayPeriod07}, {kDay15, &CChartDoc::ExecuteInsertDataDayPeriod15},
             {kDay30, &CChartDoc::ExecuteInsertDataDayPeriod30});
}

void CChartDoc::InitializeCommandsWeekPeriods() {
  CHART_ROWS(m_cmdWeekPeriods, {kWeek1, &CChartDoc::ExecuteInsertDataWeekPeriod01});
}

void CChartDoc::InitializeCommandsMonthPeriods() {
  CHART_ROWS(m_cmdMonthPeriods, {kMonth1, &CChartDoc::ExecuteInsertDataMonthPeriod01},
             {kMonth2, &CChartDoc::ExecuteInsertDataMonthPeriod02},
             {kMonth4, &CChartDoc::ExecuteInsertDataMonthPeriod04},
             {kMonth6, &CChartDoc::ExecuteInsertDataMonthPeriod06},
             {kMonth12, &CChartDoc::ExecuteInsertDataMonthPeriod12},
             {kMonth24, &CChartDoc::ExecuteInsertDataMonthPeriod24});
}

void CChartDoc::InitializeCommandsTemplates() {
  CHART_ROWS(m_cmdTemplates, {kTemplateLoad, &CChartDoc::ExecuteTemplateLoad},
             {kTemplateSave, &CChartDoc::ExecuteTemplateSave}, {kTemplateSaveAs, &CChartDoc::ExecuteTemplateSaveAs},
             {kSeparator, nullptr}, {kTemplateLoadDefault, &CChartDoc::ExecuteTemplateLoadDefault},
             {kTemplateSaveAsDefault, &CChartDoc::ExecuteTemplateSaveAsDefault}, {kSeparator, nullptr},
             {kTemplateRemove, &CChartDoc::ExecuteTemplateRemove});
}

void CChartDoc::InitializeCommandsDrawing() {
  CHART_ROWS(m_cmdDrawing, {kDrawTrendLine, &CChartDoc::ExecuteDrawTrendLine},
             {kDrawTrendLineStop, &CChartDoc::ExecuteDrawTrendLineStop},
             {kDrawHorizLine, &CChartDoc::ExecuteDrawHorizLine},
             {kDrawHorizLineStop, &CChartDoc::ExecuteDrawHorizLineStop},
             {kDrawSpeedLine, &CChartDoc::ExecuteDrawSpeedLine},
             {kDrawSpeedLineStop, &CChartDoc::ExecuteDrawSpeedLineStop},
             {kDrawGannLine, &CChartDoc::ExecuteDrawGannLine},
             {kDrawGannLineStop, &CChartDoc::ExecuteDrawGannLineStop});
}

void CChartDoc::InitializeCommandsChartAction() {
  CHART_ROWS(m_cmdChartAction, {kRemoveAllSeries, &CChartDoc::ExecuteRemoveAllSeries},
             {kRefreshData, &CChartDoc::ExecuteRefreshData});
}

void CChartDoc::InitializeCommandsBarStyle() {
  CHART_ROWS(m_cmdBarStyle, {kBarStyleCandleStick, &CChartDoc::ExecuteShowBarStyleCandleStick},
             {kBarStyleStandard, &CChartDoc::ExecuteShowBarStyleStandard});
}

#undef CHART_ROWS

CChartCommandExecutor CChartDoc::GetExecuteFuncChangeChartStyle(LONG style) {
  // The position in the table is the control's price style number, so the order must not change.
  // Style 0 gives candlestick, 3 gives Kagi and 7 gives candle volume; -1 and 8 fall outside and
  // give null.
  static constexpr CChartCommandExecutor kByStyle[] = {
      &CChartDoc::ExecuteShowChartStyleCandleStick,     &CChartDoc::ExecuteShowChartStylePointAndFigure,
      &CChartDoc::ExecuteShowChartStyleRenko,           &CChartDoc::ExecuteShowChartStyleKagi,
      &CChartDoc::ExecuteShowChartStyleThreeLineBreak,  &CChartDoc::ExecuteShowChartStyleEquiVolume,
      &CChartDoc::ExecuteShowChartStyleEquiVolumeShadow, &CChartDoc::ExecuteShowChartStyleCandleVolume};
  return style >= 0 && style < static_cast<LONG>(std::size(kByStyle)) ? kByStyle[style] : nullptr;
}

void CChartDoc::AddCommandChartStyle(LONG style, const char* name) {
  const int id = CChartIDMgr::GetStyleCommandID(style);
  CMatPtr<CChartCommand> added(nullptr);
  m_cmdStyles.AddCommand(id, name, &added);
  if (!added.GetPtr()) return;
  // For a style outside the table this is null: the command is listed under its name but runs
  // nothing.
  added->SetCommandExecutor(GetExecuteFuncChangeChartStyle(style));
  CChartIDMgr::Add(added->GetID(), name);
}

void CChartDoc::AddCommandIndicator(LONG indicatorType, const char* name) {
  CMatPtr<CChartCommand> command(
      new CChartCommandAddIndicator(CChartIDMgr::GetNextMenuIndicatorID(), indicatorType, name));
  // All indicators share this executor. It can tell them apart because the command, which was made
  // with the indicator type, is the first entry of its parameters.
  command->SetCommandExecutor(&CChartDoc::ExecuteContextAddIndicator);
  m_cmdIndicators.AddCommand(command);
}

CChartDoc::CommandIterator CChartDoc::GetIteratorCommandsContextMain() {
  // Filled on the first request; later requests iterate the same commands, including a
  // remove-object caption set by ModifyCommand.
  if (m_cmdContextMain.IsEmpty()) InitializeCommandsContextMain();
  return m_cmdContextMain.GetIterator();
}

CChartDoc::CommandIterator CChartDoc::GetIteratorCommandsTemplates() {
  if (m_cmdTemplates.IsEmpty()) InitializeCommandsTemplates();
  return m_cmdTemplates.GetIterator();
}

CChartDoc::CommandIterator CChartDoc::GetIteratorCommandsDrawing() {
  if (m_cmdDrawing.IsEmpty()) InitializeCommandsDrawing();
  return m_cmdDrawing.GetIterator();
}

CChartDoc::CommandIterator CChartDoc::GetIteratorCommandsChartAction() {
  if (m_cmdChartAction.IsEmpty()) InitializeCommandsChartAction();
  return m_cmdChartAction.GetIterator();
}

CChartDoc::CommandIterator CChartDoc::GetIteratorCommandsBarStyle() {
  if (m_cmdBarStyle.IsEmpty()) InitializeCommandsBarStyle();
  return m_cmdBarStyle.GetIterator();
}

CChartCommands* CChartDoc::SearchOrder(size_t index) {
  CChartCommands* const lists[] = {&m_cmdContextMain, &m_cmdStyles,      &m_cmdIntervals,    &m_cmdIndicators,
                                   &m_cmdProperties,  &m_cmdMinPeriods,  &m_cmdHourPeriods,  &m_cmdDayPeriods,
                                   &m_cmdWeekPeriods, &m_cmdMonthPeriods, &m_cmdTemplates,   &m_cmdDrawing,
                                   &m_cmdChartAction, &m_cmdBarStyle};
  // Null past the last list ends the loop in ExecuteCommand. With fourteen lists, index 13 is the
  // bar styles and index 14 gives null.
  return index < std::size(lists) ? lists[index] : nullptr;
}

void CChartDoc::ExecuteCommand(int id, CObject* param) {
  // These three lists are otherwise filled when their iterators are requested. Without this, a
  // drawing command run before then would be reported as not implemented.
  if (m_cmdDrawing.IsEmpty()) InitializeCommandsDrawing();
  if (m_cmdChartAction.IsEmpty()) InitializeCommandsChartAction();
  if (m_cmdBarStyle.IsEmpty()) InitializeCommandsBarStyle();
  for (size_t i = 0; CChartCommands* list = SearchOrder(i); ++i) {
    // Held until the run is over: an executor may rebuild its own list.
    CMatPtr<CChartCommand> command(nullptr);
    if (!list->GetCommand(id, &command)) continue;
    // Style, interval and indicator executors never receive the caller's object; their parameters
    // hold the command alone.
    const bool passesArgument = list != &m_cmdStyles && list != &m_cmdIntervals && list != &m_cmdIndicators;
    command->ExecuteCommand(this, passesArgument ? param : nullptr);
    // The first list holding the id wins. The result of the run is not looked at, so a command
    // without an executor also ends the search here, with no error.
    return;
  }
  // The longest text, with an eleven-character negative id, is 35 characters, so the buffer is
  // ample.
  char text[64];
  std::snprintf(text, sizeof text, "Command %d not implemented", id);
  ProcessError(text);
}

void CChartDoc::ModifyCommand(int id, LONG objectType, const char* objectName) {
  CMatPtr<CChartCommand> command(nullptr);
  // Does nothing for other ids, or while the context list is still unfilled, since GetCommand does
  // not fill it.
  if (id != kRemoveObject || !GetCommand(id, &command)) return;
  auto* remove = dynamic_cast<CChartCommandRemoveObject*>(command.GetPtr());
  if (!remove) return;
  // An object type of -1 restores the plain caption; the type and name set earlier stay in the
  // command.
  if (objectType == -1) {
    remove->SetName(CChartResourceMgr::ToStr(kRemoveObject).c_str());
    return;
  }
  remove->SetObjectType(objectType);
  remove->SetObjectTypeName(objectName);
  // The caption joins the type's resource text and the object's name: a type text of "Series" and
  // the name "ABC" give "Remove Series [ABC]". A null name leaves the brackets empty.
  const std::string name = "Remove " + CChartResourceMgr::ToStr(static_cast<int>(objectType)) + " [" +
                           std::string(objectName ? objectName : "") + "]";
  remove->SetName(name.c_str());
}

BOOL CChartDoc::GetCommand(int id, CMatPtr<CChartCommand>* out) {
  // The order differs from SearchOrder, with the context list fourth here, and no list is filled
  // first. An id found only in another list, such as a day period, gives FALSE.
  for (CChartCommands* list : {&m_cmdStyles, &m_cmdIntervals, &m_cmdIndicators, &m_cmdContextMain, &m_cmdMinPeriods})
    if (list->GetCommand(id, out)) return TRUE;
  return FALSE;
}

BOOL CChartDoc::IsCmdIDStartLineDrawing(int id) {
  // A new kind of line needs its start id here, its stop id in IsCmdIDStopLineDrawing, and a row
  // for each in the drawing list.
  return id == kDrawTrendLine || id == kDrawHorizLine || id == kDrawSpeedLine || id == kDrawGannLine;
}

BOOL CChartDoc::IsCmdIDStopLineDrawing(int id) {
  return id == kDrawTrendLineStop || id == kDrawHorizLineStop || id == kDrawSpeedLineStop || id == kDrawGannLineStop;
}
