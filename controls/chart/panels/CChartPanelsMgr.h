// CChartPanelsMgr: the chart document's mirror of its charting control:
// the panels in display order and, on each, the price and volume series,
// indicators and drawn lines by name. Outside sync-to-chart mode its adders
// and removers change the control and the mirror together (an object the
// control refused is not recorded); while an enumerated series is mirrored
// (OnEnumSeries) they change the mirror only. The control's deletions
// reach it through OnDeleteSeries. Every control call is guarded: its error
// is shown at the chart's frame or reported with its line, and the
// operation goes on. One per document, which owns it; UI thread only.
#pragma once
#include <string>

#include "CChartPanels.h"
#include "CChartProperties.h"
#include "CChartPanelsDocument.h"
#include "CChartSeriesName.h"
#include "ChartPanelTypes.h"

class CChartPanelsMgr {
 public:
  explicit CChartPanelsMgr(CChartPanelsDocument* document) : m_pDocument(document) {}
  CChartPanelsMgr(const CChartPanelsMgr&) = delete;
  CChartPanelsMgr& operator=(const CChartPanelsMgr&) = delete;

  // Panels. AddPanel(name) asks the control for the panel first (nothing
  // in sync-to-chart mode; out untouched when the control refused);
  // AddPanel(index, name) is the mirror's only.
  void AddPanel(const char* name, CChartPanel** out);
  void AddPanel(LONG index, const char* name, CChartPanel** out) { m_panels.AddPanel(index, name, out); }
  void RemovePanel(const char* name) { m_panels.RemovePanel(name); }
  BOOL GetPanel(const char* name, CChartPanel** out) { return m_panels.GetPanel(name, out); }
  BOOL GetPanel(LONG index, CChartPanel** out) { return m_panels.GetPanel(index, out); }
  BOOL GetActivePanel(CChartPanel** out);
  void SetActivePanelIdx(int index) { m_nActivePanel = index; }
  int GetActivePanelIdx() const { return m_nActivePanel; }
  BOOL GetPanelByObjectName(const char* name, CChartPanel** out) { return m_panels.GetPanelByObjectName(name, out); }
  BOOL IsMainPanelPresent() const { return m_panels.IsMainPanelPresent(); }
  int GetPanelCount() const { return static_cast<int>(m_panels.Size()); }
  BOOL IsEmpty() const { return m_panels.Size() == 0; }
  CZorIterator<CChartPanels::Order> GetIteratorPanels() { return m_panels.GetIterator(); }

  // Series and objects. AddSeries records a symbol's series of that type
  // on the named panel (candle, line and bar-HLC: open, high, low, close;
  // bar: close; volume: volume; indicator: AddIndicator); other types are
  // ignored. AddIndicator answers whether the indicator is recorded.
  void AddSeries(LONG type, const char* panelName, CChartSeriesName& names);
  BOOL AddIndicator(LONG indicator, const char* panelName, const char* name);
  // A line the control holds already (drawn or enumerated), with a line
  // entry in the current template unless it has one of that name.
  void AddTrendLine(const char* panelName, const char* name) { AddLine(SCX_OBJECT_TREND_LINE, panelName, name); }
  void AddHorizLine(const char* panelName, const char* name) { AddLine(SCX_OBJECT_HORIZONTAL_LINE, panelName, name); }
  void AddSpeedLine(const char* panelName, const char* name) { AddLine(SCX_OBJECT_SPEED_LINE, panelName, name); }
  void AddGannLine(const char* panelName, const char* name) { AddLine(SCX_OBJECT_GANN_LINE, panelName, name); }
  // A series from the control (a candle's four together), a trend, speed
  // or gann line from the control, the mirror and the template; other
  // types do nothing. An empty mirror is then cleared.
  void RemoveObject(LONG type, const char* name);
  // Every object of that type on the active panel; nothing for series.
  void RemoveAllObjects(LONG type);
  void RemoveLineObjects();
  void MoveSeries(const char* name, LONG unused, LONG toPanel);
  // Over every series, or every indicator, panel by panel in display order;
  // valid until the next call of either.
  CZorIterator<CChartPanel::Objects> GetIteratorSeries();
  CZorIterator<CChartPanel::Objects> GetIteratorIndicators();
  BOOL HasIndicators();
  // Objects of the type on the panel that holds the named object.
  int GetCountObjectType(const char* objectName, LONG type);
  // The largest number after the last blank of the names of that type.
  int GetMaxObjectNameSuffix(LONG type);
  static BOOL IsSeriesType(LONG type) { return chart_panels::IsSeriesType(type); }
  static BOOL IsLineType(LONG type) { return chart_panels::IsLineType(type); }

  // The whole mirror. Clear also removes every series from the control and
  // from the current template, and clears the indicator-dialog flag.
  void Clear();
  // Rebuilt from the control's EnumSeries events, during the call.
  void InitSeriesObjectsFromChart();
  void SaveXMLObjectProperties();
  std::string GetXMLObjectProperties() const { return m_strObjectsXML; }
  void SetSyncToChart(BOOL sync) { m_bSyncToChart = sync; }
  BOOL IsSyncToChart() const { return m_bSyncToChart; }
  void SetSymbol(const char* symbol) { m_strSymbol = symbol ? symbol : ""; }
  std::string GetSymbol() const { return m_strSymbol; }

  // The control's events, as the document's handlers hand them on.
  void OnEnumSeries(const char* name, LONG panelIndex, LONG seriesType);
  void OnDeleteSeries(const char* name);
  void OnMoveSeries(const char* name, LONG fromPanel, LONG toPanel);
  // A trend, speed or gann line of the active panel.
  void OnEnumPanelObject(const char* name, LONG type);
  // The active panel becomes the control's.
  void OnRButtonUp();
  // The panel's trend, speed and gann lines afresh from the control (its
  // EnumPanelObject events, during the call); the next line names of each
  // kind (CChartIDMgr) then follow the largest number the mirror holds.
  // What the document's EnumPanelObjects does.
  void EnumPanelObjects(LONG panelIndex);

 private:
  enum class Report { Shown, Logged };
  // Runs a control call; FALSE when it raised the control's error, which
  // is reported as asked.
  template <class Call>
  BOOL Guard(Report report, int line, Call call);
  void AddPriceSeries(LONG type, CChartPanel& panel, CChartSeriesName& names, std::initializer_list<const char*> suffixes,
                      Report report);
  void AddLine(LONG type, const char* panelName, const char* name);
  CMatPtr<CChartProperties> Properties() { return m_pDocument->GetChartProperties(); }

  CChartPanelsDocument* m_pDocument;
  CChartPanels m_panels;
  int m_nActivePanel = -1;
  BOOL m_bSyncToChart = FALSE;
  std::string m_strSymbol;
  CChartPanel::Objects m_iteration;
  std::string m_strObjectsXML;
};
