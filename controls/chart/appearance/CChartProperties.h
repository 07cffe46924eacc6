// CChartProperties: an appearance template: the 29 look values of a chart,
// the look of its series and drawn lines by name, a name, an id and the
// interval that goes with it. LoadFromChart reads the document's charting
// control into it, UpdateChartProperties writes all of it back. Made only by
// Clone and CChartPropertiesCollMgr, owned through CMatPtr by whoever holds
// it (the collection, a chart as its current template, an open dialog); the
// document is not owned. UI thread only.
#pragma once
#include <string>

#include "CChartAppearanceDocument.h"
#include "CChartDataSpan.h"
#include "CChartPropertiesEntries.h"
#include "CChartPropertiesSeries.h"
#include "ChartLookValues.h"

class CChartProperties {
 public:
  using CChartPropertiesSeriesColl = CChartPropertiesEntries<CChartPropertiesSeries>;
  using CChartPropertiesLines = CChartPropertiesEntries<CChartPropertiesLine>;

  // Every value at its default, no name, id -1, no span, no entries. The
  // chart makes templates through Clone and CChartPropertiesCollMgr.
  explicit CChartProperties(CChartAppearanceDocument* document);
  ~CChartProperties() = default;
  CChartProperties(const CChartProperties&) = delete;
  CChartProperties& operator=(const CChartProperties&) = delete;

  // Every look value takes its default, the scale type the linear code.
  void InitDefault();
  // A new template for the document with this one's current values, name,
  // id, span and series entries (shared, not copied); no drawn-line entries.
  CChartProperties* Clone(CChartAppearanceDocument* document) const;

  std::string GetName() const { return m_strName; }
  void SetName(const char* name) { m_strName = name ? name : ""; }
  int GetID() const { return m_nID; }
  void SetID(int id) { m_nID = id; }
  CMatPtr<CChartDataSpan> GetSpan() const { return m_spSpan; }
  void SetSpan(CMatPtr<CChartDataSpan> span) { m_spSpan = span; }
  int GetLinearScaleType() const { return m_nScaleTypeLinear; }
  int GetSemiLogScaleType() const { return m_nScaleTypeSemiLog; }

  void AddPropertiesSeries(CMatPtr<CChartPropertiesSeries> entry) { m_series.Add(entry); }
  void RemovePropertiesSeries(const char* name) { m_series.Remove(name); }
  void RemoveAllPropertiesSeries() { m_series.Clear(); }
  BOOL GetPropertiesSeries(const char* name, CMatPtr<CChartPropertiesSeries>* out) const {
    return m_series.Get(name, out);
  }
  BOOL HasSeriesProperties() const { return m_series.Size() != 0; }
  CZorIterator<CChartPropertiesSeriesColl::Order> GetIteratorPropertiesSeries() { return m_series.GetIterator(); }

  void AddPropertiesLine(CMatPtr<CChartPropertiesLine> entry) { m_lines.Add(entry); }
  void RemovePropertiesLine(const char* name) { m_lines.Remove(name); }
  BOOL GetPropertiesLine(const char* name, CMatPtr<CChartPropertiesLine>* out) const {
    return m_lines.Get(name, out);
  }

  // The control's look into this template: a control error ends the reading
  // there (what was read stays) and is shown at the chart's frame. The
  // series entries take their colour and weight, not their up and down
  // colours.
  void LoadFromChart();
  // All of this template into the control, changed or not, with its screen
  // updates off meanwhile; they are turned on again also when a control
  // error ended the writing (the error is shown at the chart's frame).
  void UpdateChartProperties();
  // The colour of the drawn line of that name, when the template has it.
  void UpdateLineProperties(const char* name);

  // The look values, each named after the control property it carries.
#define CHART_LOOK_MEMBER(Name, Kind, Default) chart_look::Kind::Value m_##Name;
  CHART_LOOK_VALUES(CHART_LOOK_MEMBER)
#undef CHART_LOOK_MEMBER

 private:
  void WriteLook(_DStockChartX& chart);

  const int m_nScaleTypeLinear = 2;
  const int m_nScaleTypeSemiLog = 1;
  CChartAppearanceDocument* m_pDocument;
  std::string m_strName;
  int m_nID = -1;
  CMatPtr<CChartDataSpan> m_spSpan{nullptr};
  CChartPropertiesSeriesColl m_series;
  CChartPropertiesLines m_lines;
};
