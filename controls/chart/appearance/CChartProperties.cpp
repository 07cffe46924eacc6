/*
 * Moves a template's look to and from the charting control through two tables of small functions,
 * one entry per look value, expanded from the CHART_LOOK_VALUES list. Each transfer walks its
 * table in a fixed order and then goes through the series entries by name. The control signals
 * failure by throwing _com_error; the public transfers catch it and report it through the
 * document, while WriteLook lets it pass to UpdateChartProperties. Without a control, the
 * transfers do nothing.
 */
#include "CChartProperties.h"

#include "ChartErrorText.h"

using namespace chart_look;

namespace {

// One look value read from the control into a template, or written from a
// template into the control; each raises the control's _com_error.
using Step = void (*)(CChartProperties&, _DStockChartX&);
// The lambdas capture nothing, so each converts to a plain function pointer that a constexpr table
// can hold. For XGrid the reading one becomes p.m_XGrid.SetVal(Flag::In(c.GetXGrid())).
#define CHART_LOOK_READ(Name, Kind, Default) \
  [](CChartProperties& p, _DStockChartX& c) { p.m_##Name.SetVal(Kind::In(c.Get##Name())); },
#define CHART_LOOK_WRITE(Name, Kind, Default) \
  [](CChartProperties& p, _DStockChartX& c) { c.Put##Name(Kind::Out(p.m_##Name.GetVal())); },
// Both tables stand in declaration order, so an Index picks its own value's step: kRead[UpColor]
// is entry 5 wherever the order arrays place UpColor.
constexpr Step kRead[kCount] = {CHART_LOOK_VALUES(CHART_LOOK_READ)};
constexpr Step kWrite[kCount] = {CHART_LOOK_VALUES(CHART_LOOK_WRITE)};
#undef CHART_LOOK_READ
#undef CHART_LOOK_WRITE

// The orders the chart has always read and written its look in.
constexpr Index kReadOrder[kCount] = {
    ChartBackColor,       BackGradientTop,         BackGradientBottom,        ChartForeColor,
    DownColor,            UpColor,                 Gridcolor,                 LineColor,
    HorizontalSeparatorColor, CandleUpOutlineColor, CandleDownOutlineColor,   ValuePanelColor,
    ValueViewGradientTop, ValueViewGradientBottom, UseLineSeriesUpDownColors, DisplayTitles,
    DisplayTitleBorder,   ShowRecordsForXLabels,   ScaleAlignment,            ThreeDStyle,
    XGrid,                YGrid,                   HorizontalSeparators,      DarvasBoxes,
    CrossHairs,           DisplayInfoText,         RightDrawingSpacePixels,   ScaleType,
    RealTimeXLabels};
// Differs from the reading order in two pairs: UpColor goes before DownColor, and
// DisplayTitleBorder before DisplayTitles. A value new to the list must be added to both order
// arrays by hand: a missing element compiles as 0, which is ChartBackColor, and the new value is
// never transferred.
constexpr Index kWriteOrder[kCount] = {
    ChartBackColor,       BackGradientTop,         BackGradientBottom,        ChartForeColor,
    UpColor,              DownColor,               Gridcolor,                 LineColor,
    HorizontalSeparatorColor, CandleUpOutlineColor, CandleDownOutlineColor,   ValuePanelColor,
    ValueViewGradientTop, ValueViewGradientBottom, UseLineSeriesUpDownColors, DisplayTitleBorder,
    DisplayTitles,        ShowRecordsForXLabels,   ScaleAlignment,            ThreeDStyle,
    XGrid,                YGrid,                   HorizontalSeparators,      DarvasBoxes,
    CrossHairs,           DisplayInfoText,         RightDrawingSpacePixels,   ScaleType,
    RealTimeXLabels};

// The line of the chart's code that reports a failed repaint after a
// transfer, as the chart's error reports have always named it.
constexpr int kUpdateLine = 11990;

}  // namespace

CChartProperties::CChartProperties(CChartAppearanceDocument* document) : m_pDocument(document) { InitDefault(); }

void CChartProperties::InitDefault() {
#define CHART_LOOK_INIT(Name, Kind, Default) m_##Name.Init(Default);
  CHART_LOOK_VALUES(CHART_LOOK_INIT)
#undef CHART_LOOK_INIT
  m_ScaleType.Init(m_nScaleTypeLinear);
}

CChartProperties* CChartProperties::Clone(CChartAppearanceDocument* document) const {
  auto* clone = new CChartProperties(document);
// The constructor has already set the defaults; the current values then go over them one by one.
#define CHART_LOOK_COPY(Name, Kind, Default) clone->m_##Name.SetVal(m_##Name.GetVal());
  CHART_LOOK_VALUES(CHART_LOOK_COPY)
#undef CHART_LOOK_COPY
  clone->m_strName = m_strName;
  // The clone keeps the id, so CChartPropertiesColl::Add ignores it while its source is in the
  // collection, unless it is given another id first.
  clone->m_nID = m_nID;
  clone->m_spSpan = m_spSpan;
  // In the source's order; each goes to the front, so the clone's list is
  // the source's turned round, which no transfer minds.
  for (const CMatPtr<CChartPropertiesSeries>& entry : m_series.GetOrder()) clone->AddPropertiesSeries(entry);
  return clone;
}

void CChartProperties::LoadFromChart() {
  // Holds its own reference to the control for the whole transfer.
  CComPtr<_DStockChartX> chart = m_pDocument->GetChart();
  if (!chart) return;
  try {
    for (Index i : kReadOrder) kRead[i](*this, *chart);
    for (const CMatPtr<CChartPropertiesSeries>& entry : m_series.GetOrder()) {
      // Entries are shared with clones, so a reading here also changes what those clones hold.
      entry->m_lineColor.SetVal(chart->GetSeriesColor(entry->GetName()));
      entry->m_weight.SetVal(chart->GetSeriesWeight(entry->GetName()));
    }
  } catch (const _com_error& e) {
    m_pDocument->ProcessError(ChartErrorText(e).c_str());
  }
}

// Throws _com_error at the first failing write, leaving the later values and series unwritten; the
// caller must turn screen updates on again.
void CChartProperties::WriteLook(_DStockChartX& chart) {
  for (Index i : kWriteOrder) kWrite[i](*this, chart);
  for (const CMatPtr<CChartPropertiesSeries>& entry : m_series.GetOrder()) {
    const std::string name = entry->GetName();
    chart.PutSeriesColor(name, entry->m_lineColor.GetVal());
    chart.PutSeriesWeight(name, entry->m_weight.GetVal());
    chart.SetSeriesUpDownColors(name, entry->m_upColor.GetVal(), entry->m_downColor.GetVal());
  }
}

void CChartProperties::UpdateChartProperties() {
  CComPtr<_DStockChartX> chart = m_pDocument->GetChart();
  if (!chart) return;
  try {
    chart->PutDisableUpdateScreen(VARIANT_TRUE);
    WriteLook(*chart);
    // Inside the same try as the writing, so if this call itself fails, the handler below tries it
    // once more.
    chart->PutDisableUpdateScreen(VARIANT_FALSE);
  } catch (const _com_error& e) {
    m_pDocument->ProcessError(ChartErrorText(e).c_str());
    // Whatever failed, the control must not be left without screen updates:
    // the chart would stop painting for good.
    try {
      chart->PutDisableUpdateScreen(VARIANT_FALSE);
    } catch (const _com_error& again) {
      m_pDocument->ProcessError2(ChartErrorText(again).c_str(), "ChartDoc", kUpdateLine);
    }
    // A failed transfer ends without the repaint.
    return;
  }
  // In a try of its own: screen updates are on again by now, so a failure here needs only a
  // report.
  try {
    chart->Update();
  } catch (const _com_error& e) {
    m_pDocument->ProcessError2(ChartErrorText(e).c_str(), "ChartDoc", kUpdateLine);
  }
}

void CChartProperties::UpdateLineProperties(const char* name) {
  CMatPtr<CChartPropertiesLine> entry(nullptr);
  // Looked up before the control is fetched, so a name without an entry never reaches the control.
  if (!GetPropertiesLine(name, &entry)) return;
  CComPtr<_DStockChartX> chart = m_pDocument->GetChart();
  if (!chart) return;
  try {
    chart->PutObjectColor(SCX_OBJECT_TREND_LINE, entry->GetName(), entry->m_lineColor.GetVal());
  } catch (const _com_error& e) {
    m_pDocument->ProcessError(ChartErrorText(e).c_str());
  }
}
