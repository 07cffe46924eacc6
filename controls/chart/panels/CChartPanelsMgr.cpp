/*
 * Keeps a record of the control's panels and objects in step with the control, in two directions.
 * User operations call the control through Guard and record the result in m_panels; the control's
 * events enter through the On... methods and change the record without repeating the operation on
 * the control. m_bSyncToChart separates the two where they share code: while it is set, AddSeries
 * and AddIndicator only record. Template entries for series and lines are kept alongside, when the
 * document has chart properties.
 */
#include "CChartPanelsMgr.h"

#include <cstdlib>

#include "CChartIDMgr.h"
#include "ChartErrorText.h"

using namespace chart_panels;

// A missing chart is raised as E_POINTER inside the try, so it is reported the same way as an
// error from the control. Only _com_error is caught; other exceptions pass through to the caller.
// The local CComPtr keeps the control alive for the length of the call.
template <class Call>
BOOL CChartPanelsMgr::Guard(Report report, int line, Call call) {
  CComPtr<_DStockChartX> chart = m_pDocument->GetChart();
  try {
    if (!chart) _com_issue_error(E_POINTER);
    call(*chart);
    return TRUE;
  } catch (const _com_error& e) {
    const std::string text = ChartErrorText(e);
    if (report == Report::Shown)
      m_pDocument->ProcessError(text.c_str());
    else
      m_pDocument->ProcessError2(text.c_str(), "ChartDoc", line);
    return FALSE;
  }
}

void CChartPanelsMgr::AddPanel(const char* name, CChartPanel** out) {
  if (m_bSyncToChart) return;
  LONG index = -1;
  if (!Guard(Report::Shown, __LINE__, [&](_DStockChartX& c) { index = c.AddChartPanel(); })) return;
  m_panels.AddPanel(index, name, out);
}

BOOL CChartPanelsMgr::GetActivePanel(CChartPanel** out) {
  // -1 means that no panel has been made active yet.
  if (m_nActivePanel == -1) return FALSE;
  return m_panels.GetPanel(static_cast<LONG>(m_nActivePanel), out);
}

void CChartPanelsMgr::AddPriceSeries(LONG type, CChartPanel& panel, CChartSeriesName& names,
                                     std::initializer_list<const char*> suffixes, Report report) {
  for (const char* suffix : suffixes) {
    const std::string name = names[suffix];
    // In sync mode the control already has the series, so the test stops before the call and the
    // name is only recorded. Otherwise each suffix stands alone: if the control refuses the high
    // series, the open, low and close series are still added and recorded.
    const BOOL added = m_bSyncToChart || Guard(report, __LINE__, [&](_DStockChartX& c) {
                         c.AddSeries(name, type, panel.GetIndex());
                       });
    if (added) panel.AddObject(name.c_str(), type, -1);
  }
}

void CChartPanelsMgr::AddSeries(LONG type, const char* panelName, CChartSeriesName& names) {
  CChartPanel* panel = nullptr;
  if (!m_panels.GetPanel(panelName, &panel)) return;
  switch (type) {
    case SCX_SERIES_CANDLE:
    case SCX_SERIES_LINE:
    case SCX_SERIES_STOCK_BAR_HLC:
      AddPriceSeries(type, *panel, names, {NAME_OPEN, NAME_HIGH, NAME_LOW, NAME_CLOSE}, Report::Logged);
      break;
    case SCX_SERIES_VOLUME: AddPriceSeries(type, *panel, names, {NAME_VOL}, Report::Shown); break;
    case SCX_SERIES_STOCK_BAR: AddPriceSeries(type, *panel, names, {NAME_CLOSE}, Report::Shown); break;
    // OnEnumSeries names a new panel below the first after its series, so the panel's name serves
    // here as the indicator's name. The series type is recorded in place of an indicator code,
    // which the enumeration does not supply.
    case SCX_SERIES_INDICATOR: AddIndicator(SCX_SERIES_INDICATOR, panelName, panelName); break;
    default: break;
  }
}

BOOL CChartPanelsMgr::AddIndicator(LONG indicator, const char* panelName, const char* name) {
  CChartPanel* panel = nullptr;
  if (!m_panels.GetPanel(panelName, &panel)) return FALSE;
  const std::string text = name ? name : "";
  // The control asks the user for the indicator's parameters.
  if (!m_bSyncToChart && !Guard(Report::Shown, __LINE__, [&](_DStockChartX& c) {
        c.AddIndicatorSeries(indicator, text, panel->GetIndex(), VARIANT_TRUE);
      }))
    return FALSE;
  panel->AddObject(text.c_str(), SCX_SERIES_INDICATOR, indicator);
  return TRUE;
}

void CChartPanelsMgr::AddLine(LONG type, const char* panelName, const char* name) {
  CChartPanel* panel = nullptr;
  if (!m_panels.GetPanel(panelName, &panel)) return;
  panel->AddObject(name, type, -1);
  // A line enumerated again keeps its entry, and so the colour it was given.
  CMatPtr<CChartProperties> properties = Properties();
  if (properties.GetPtr() && !properties->GetPropertiesLine(name, nullptr))
    properties->AddPropertiesLine(CMatPtr<CChartPropertiesLine>(new CChartPropertiesLine(name)));
}

void CChartPanelsMgr::RemoveObject(LONG type, const char* name) {
  const std::string text = name ? name : "";
  if (IsSeriesType(type)) {
    // Names are collected before the first RemoveSeries, because OnDeleteSeries may run during
    // that call and remove the objects, or the whole panel, being iterated. For a candle,
    // "MSFT.close" leads to its panel and yields the close, high, low and open names found there;
    // a name on no panel yields none, and the control is not called.
    std::vector<std::string> names;
    CChartPanel* panel = nullptr;
    if (type == SCX_SERIES_CANDLE) {
      // A candle's price series go together.
      if (m_panels.GetPanelByObjectName(text.c_str(), &panel))
        for (auto it = panel->GetIteratorObjects(SCX_SERIES_CANDLE); it.HasNext();) names.push_back((*it.Next())->GetName());
    } else {
      names.push_back(text);
    }
    // The mirror follows the control's DeleteSeries events.
    for (const std::string& n : names) Guard(Report::Shown, __LINE__, [&](_DStockChartX& c) { c.RemoveSeries(n); });
  } else if (IsLineType(type)) {
    // The result is not tested: the line leaves the mirror and the template even when the control
    // reports an error.
    Guard(Report::Shown, __LINE__, [&](_DStockChartX& c) { c.RemoveObject(type, text); });
    CChartPanel* panel = nullptr;
    if (m_panels.GetPanelByObjectName(text.c_str(), &panel)) panel->RemoveObject(text.c_str());
    if (CMatPtr<CChartProperties> properties = Properties(); properties.GetPtr())
      properties->RemovePropertiesLine(text.c_str());
  } else {
    return;
  }
  // For a series, the mirror is empty here only if the control's delete events have already been
  // handled.
  if (IsEmpty()) Clear();
}

void CChartPanelsMgr::RemoveAllObjects(LONG type) {
  if (IsSeriesType(type)) return;
  CChartPanel* panel = nullptr;
  if (!GetActivePanel(&panel)) return;
  std::vector<std::string> names;
  for (auto it = panel->GetIteratorObjects(type); it.HasNext();) names.push_back((*it.Next())->GetName());
  for (const std::string& n : names) {
    panel->RemoveObject(n.c_str());
    Guard(Report::Shown, __LINE__, [&](_DStockChartX& c) { c.RemoveObject(type, n); });
  }
}

void CChartPanelsMgr::RemoveLineObjects() {
  for (LONG type : {SCX_OBJECT_TREND_LINE, SCX_OBJECT_SPEED_LINE, SCX_OBJECT_GANN_LINE}) RemoveAllObjects(type);
}

void CChartPanelsMgr::MoveSeries(const char* name, LONG, LONG toPanel) {
  CChartPanel *from = nullptr, *to = nullptr;
  CMatPtr<CChartPanelObject> object(nullptr);
  if (!m_panels.GetPanelByObjectName(name, &from) || !m_panels.GetPanel(toPanel, &to)) return;
  // The reference taken here keeps the object alive after its removal, so its type and indicator
  // code can be passed on. AddObject then creates a new object that carries the target panel's
  // index.
  from->GetObject(name, &object);
  from->RemoveObject(name);
  to->AddObject(name, object->GetType(), object->GetIndicator());
  // Removing the emptied panel renumbers the rest: when the only series of panel 1 moves to panel
  // 2, the target becomes panel 1, and so do its objects.
  if (from->GetObjectsSize() == 0) m_panels.RemovePanel(from->GetName().c_str());
}

CZorIterator<CChartPanel::Objects> CChartPanelsMgr::GetIteratorSeries() {
  // This buffer is the manager's own, apart from the ones the panels fill below. The walk does
  // refill each panel's buffer, which ends any iterator a caller still holds on a panel.
  m_iteration.clear();
  for (auto panels = m_panels.GetIterator(); panels.HasNext();)
    for (auto it = (*panels.Next())->GetIteratorObjects(); it.HasNext();)
      if (const CMatPtr<CChartPanelObject>& o = *it.Next(); IsSeriesType(o->GetType())) m_iteration.push_back(o);
  return CZorIterator<CChartPanel::Objects>(&m_iteration);
}

CZorIterator<CChartPanel::Objects> CChartPanelsMgr::GetIteratorIndicators() {
  m_iteration.clear();
  for (auto panels = m_panels.GetIterator(); panels.HasNext();)
    for (auto it = (*panels.Next())->GetIteratorObjects(SCX_SERIES_INDICATOR); it.HasNext();)
      m_iteration.push_back(*it.Next());
  return CZorIterator<CChartPanel::Objects>(&m_iteration);
}

BOOL CChartPanelsMgr::HasIndicators() {
  for (auto panels = m_panels.GetIterator(); panels.HasNext();)
    if ((*panels.Next())->HasIndicators()) return TRUE;
  return FALSE;
}

int CChartPanelsMgr::GetCountObjectType(const char* objectName, LONG type) {
  CChartPanel* panel = nullptr;
  return m_panels.GetPanelByObjectName(objectName, &panel) ? panel->GetCountObjectType(type) : 0;
}

int CChartPanelsMgr::GetMaxObjectNameSuffix(LONG type) {
  int largest = 0;
  for (auto panels = m_panels.GetIterator(); panels.HasNext();)
    for (auto it = (*panels.Next())->GetIteratorObjects(type); it.HasNext();) {
      const std::string name = (*it.Next())->GetName();
      // "Line A 12" is read from after its last blank and gives 12. A name without a blank is read
      // from its start, and atoi gives 0 when no number stands there, so the result is never below
      // 0.
      const size_t blank = name.rfind(' ');
      largest = std::max(largest, std::atoi(name.c_str() + (blank == std::string::npos ? 0 : blank + 1)));
    }
  return largest;
}

void CChartPanelsMgr::Clear() {
  // The mirror is emptied before the control, so that delete events raised by RemoveAllSeries find
  // no panel in OnDeleteSeries and return at once. The template's series are therefore removed in
  // one step below.
  m_panels.Clear();
  m_strSymbol.clear();
  Guard(Report::Logged, __LINE__, [](_DStockChartX& c) { c.RemoveAllSeries(); });
  if (CMatPtr<CChartProperties> properties = Properties(); properties.GetPtr()) properties->RemoveAllPropertiesSeries();
  m_pDocument->SetIndicatorDlgShown(FALSE);
}

void CChartPanelsMgr::InitSeriesObjectsFromChart() {
  Guard(Report::Logged, __LINE__, [](_DStockChartX& c) { c.EnumSeries(); });
}

void CChartPanelsMgr::SaveXMLObjectProperties() {
  // When the call fails, the assignment is not reached and the text saved earlier remains.
  Guard(Report::Logged, __LINE__, [&](_DStockChartX& c) { m_strObjectsXML = c.GetPropertiesObjectsXML(); });
}

void CChartPanelsMgr::OnEnumSeries(const char* name, LONG panelIndex, LONG seriesType) {
  const std::string text = name ? name : "";
  // Makes AddSeries below record the series without adding it to the control a second time.
  m_bSyncToChart = TRUE;
  // The symbol is all before the last ".": "BRK.B" of "BRK.B.close".
  if (m_strSymbol.empty()) m_strSymbol = SymbolOf(text);
  CChartSeriesName names(m_strSymbol.c_str());
  std::string panelName;
  CChartPanel* panel = nullptr;
  // The first series seen on a panel creates it. A candle series "MSFT.open" on panel 0 creates
  // the main panel, and AddSeries records all four price names at once; when "MSFT.high" follows,
  // the panel is found, panelName stays empty and nothing more is recorded.
  if (!m_panels.GetPanel(panelIndex, &panel)) {
    panelName = panelIndex == 0 ? NAME_MAIN : text;
    m_panels.AddPanel(panelIndex, panelName.c_str(), &panel);
  }
  CMatPtr<CChartProperties> properties = Properties();
  // A name is set only when the panel was created just above.
  if (!panelName.empty()) {
    AddSeries(seriesType, panelName.c_str(), names);
    // The volume entry takes the series name, which differs from the panel's name if volume is the
    // first series on panel 0. Price series get no template entry here.
    const std::string entry = seriesType == SCX_SERIES_VOLUME ? names[NAME_VOL] : panelName;
    if (properties.GetPtr() && (seriesType == SCX_SERIES_VOLUME || seriesType == SCX_SERIES_INDICATOR))
      properties->AddPropertiesSeries(
          CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(m_pDocument, entry.c_str())));
  } else if (seriesType == SCX_SERIES_INDICATOR && panel && !panel->GetObject(text.c_str(), nullptr)) {
    // An indicator drawn with the prices, on a panel mirrored already.
    panel->AddObject(text.c_str(), SCX_SERIES_INDICATOR, -1);
    if (properties.GetPtr() && !properties->GetPropertiesSeries(text.c_str(), nullptr))
      properties->AddPropertiesSeries(
          CMatPtr<CChartPropertiesSeries>(new CChartPropertiesSeries(m_pDocument, text.c_str())));
  }
  m_bSyncToChart = FALSE;
}

void CChartPanelsMgr::OnDeleteSeries(const char* name) {
  CChartPanel* panel = nullptr;
  if (!m_panels.GetPanelByObjectName(name, &panel)) return;
  panel->RemoveObject(name);
  // The panel goes with its last object, and the panels below it move up by one. The panel pointer
  // must not be used after this.
  if (panel->GetObjectsSize() == 0) m_panels.RemovePanel(panel->GetName().c_str());
  if (CMatPtr<CChartProperties> properties = Properties(); properties.GetPtr()) properties->RemovePropertiesSeries(name);
}

void CChartPanelsMgr::OnMoveSeries(const char* name, LONG fromPanel, LONG toPanel) {
  MoveSeries(name, fromPanel, toPanel);
  if (CMatPtr<CChartProperties> properties = Properties(); properties.GetPtr()) properties->RemovePropertiesSeries(name);
}

void CChartPanelsMgr::OnEnumPanelObject(const char* name, LONG type) {
  CChartPanel* panel = nullptr;
  // The event names no panel, so the line is recorded on the active one, and dropped when there is
  // none. Types other than trend, speed and gann lines are ignored.
  if (!GetActivePanel(&panel)) return;
  const std::string panelName = panel->GetName();
  if (type == SCX_OBJECT_TREND_LINE) AddTrendLine(panelName.c_str(), name);
  else if (type == SCX_OBJECT_SPEED_LINE) AddSpeedLine(panelName.c_str(), name);
  else if (type == SCX_OBJECT_GANN_LINE) AddGannLine(panelName.c_str(), name);
}

void CChartPanelsMgr::OnRButtonUp() {
  // Starts from the present index, and a failed call leaves m_nActivePanel as it was.
  LONG active = m_nActivePanel;
  if (Guard(Report::Logged, __LINE__, [&](_DStockChartX& c) { active = c.GetActivePanel(); })) m_nActivePanel = active;
}

void CChartPanelsMgr::EnumPanelObjects(LONG panelIndex) {
  CChartPanel* panel = nullptr;
  // Only the mirror's lines are dropped. Their template entries stay, so AddLine finds them again
  // by name when the control enumerates the lines.
  if (m_panels.GetPanel(panelIndex, &panel)) panel->RemoveLineObjects();
  // Must come before the numbering below, since the events raised during this call put the lines
  // back into the mirror. The largest number is taken over all panels: trend lines ending in 3 on
  // one panel and 7 on another pass on 7.
  Guard(Report::Logged, __LINE__, [&](_DStockChartX& c) { c.EnumPanelObjects(panelIndex); });
  // New lines are numbered after the largest number of their kind.
  CChartIDMgr::SetNextTrendLineID(GetMaxObjectNameSuffix(SCX_OBJECT_TREND_LINE));
  CChartIDMgr::SetNextSpeedLineID(GetMaxObjectNameSuffix(SCX_OBJECT_SPEED_LINE));
  CChartIDMgr::SetNextGannLineID(GetMaxObjectNameSuffix(SCX_OBJECT_GANN_LINE));
}
