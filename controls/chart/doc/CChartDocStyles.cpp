// The price-style, bar-style and property commands: each drives the
// charting control, one guarded call a step.
#include "CChartAxDocFrame.h"
#include "CChartDoc.h"
#include "CChartIDMgr.h"
#include "CChartPanels.h"
#include "CChartSeriesName.h"
#include "CChartView.h"
#include "ChartDocGuarded.h"

using chart_doc::Guarded;

void CChartDoc::ShowChartStyle(const CChartCommandParams& params, const char* styleName,
                               std::initializer_list<std::pair<LONG, double>> styleParams) {
  // The mark is set before the chart is looked up, so the menu shows the choice even when there is
  // no chart to draw it.
  CheckMenuRadioItem(params);
  // Without a main panel the data is requested first. The style calls below follow whether or not
  // that request has brought the panel.
  if (!m_pPanelsMgr->IsMainPanelPresent()) ExecuteRefreshData(CChartCommandParams());
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  // Parameters go in ahead of the style, so they are already set when the control switches to it.
  // Each has its own guarded call.
  for (const auto& [index, value] : styleParams)
    Guarded(*this, __LINE__, [&] { chart->PutPriceStyleParam(index, value); });
  Guarded(*this, __LINE__, [&] { chart->PutPriceStyle(CChartIDMgr::GetIDChartStyle(styleName)); });
}

void CChartDoc::ExecuteShowChartStyleCandleStick(const CChartCommandParams& params) {
  // An empty list sends no parameters, so this method does not overwrite those set for an earlier
  // style.
  ShowChartStyle(params, CChartIDMgr::STYLE_CANDLESTICK, {});
}
void CChartDoc::ExecuteShowChartStyleCandleVolume(const CChartCommandParams& params) {
  ShowChartStyle(params, CChartIDMgr::STYLE_CANDLE_VOLUME, {});
}
void CChartDoc::ExecuteShowChartStyleEquiVolume(const CChartCommandParams& params) {
  ShowChartStyle(params, CChartIDMgr::STYLE_EQUIVOLUME, {});
}
void CChartDoc::ExecuteShowChartStyleEquiVolumeShadow(const CChartCommandParams& params) {
  ShowChartStyle(params, CChartIDMgr::STYLE_EQUIVOLUME_SHADOW, {});
}
void CChartDoc::ExecuteShowChartStyleKagi(const CChartCommandParams& params) {
  ShowChartStyle(params, CChartIDMgr::STYLE_KAGI, {{1, 1.0}, {2, 1.0}});
}
void CChartDoc::ExecuteShowChartStylePointAndFigure(const CChartCommandParams& params) {
  // Each pair is a parameter index and its value: this sends 0.0 for index 1, then 3.0 for index
  // 2, and then the style.
  ShowChartStyle(params, CChartIDMgr::STYLE_POINT_AND_FIGURE, {{1, 0.0}, {2, 3.0}});
}
void CChartDoc::ExecuteShowChartStyleRenko(const CChartCommandParams& params) {
  ShowChartStyle(params, CChartIDMgr::STYLE_RENKO, {{1, 1.0}});
}
void CChartDoc::ExecuteShowChartStyleThreeLineBreak(const CChartCommandParams& params) {
  ShowChartStyle(params, CChartIDMgr::STYLE_THREE_LINE_BREAK, {{1, 3.0}});
}

void CChartDoc::ShowBarStyle(LONG seriesType) {
  // The series names are built from the symbol, so without one there is nothing to address.
  if (GetSymbol().empty()) {
    ProcessError("Please enter symbol into edit box");
    return;
  }
  // On a tick span the command ends without a message and no series is changed.
  if (m_pDataMgr->IsCurSpanTick()) return;
  CComPtr<_DStockChartX> chart = GetChart();
  if (!chart) return;
  CChartSeriesName names(GetSymbol().c_str());
  // One bar is spread over four series, open, high, low and close, and all four must be given the
  // same type.
  for (const char* suffix : {CChartPanels::NAME_OPEN, CChartPanels::NAME_HIGH, CChartPanels::NAME_LOW,
                             CChartPanels::NAME_CLOSE}) {
    const std::string series = names[suffix];
    Guarded(*this, __LINE__, [&] { chart->PutSeriesType(series, seriesType); });
  }
}

// The same type number that ProcessChartEventItemRightClick checks for the candle price series.
void CChartDoc::ExecuteShowBarStyleCandleStick(const CChartCommandParams&) { ShowBarStyle(501); }
void CChartDoc::ExecuteShowBarStyleStandard(const CChartCommandParams&) { ShowBarStyle(500); }

namespace {

// Takes the setter as a member pointer, so one body serves several flags. The raw chart.p is
// needed because CComPtr has no ->* operator. The line is passed in so that Guarded gets the
// caller's place, not this one.
void PutFlag(CChartDoc& doc, void (_DStockChartX::*put)(VARIANT_BOOL), VARIANT_BOOL value, int line) {
  if (CComPtr<_DStockChartX> chart = doc.GetChart()) Guarded(doc, line, [&] { (chart.p->*put)(value); });
}

}  // namespace

void CChartDoc::ExecutePropShowCrossHair(const CChartCommandParams&) {
  PutFlag(*this, &_DStockChartX::PutCrossHairs, VARIANT_TRUE, __LINE__);
}
void CChartDoc::ExecutePropHideCrossHair(const CChartCommandParams&) {
  PutFlag(*this, &_DStockChartX::PutCrossHairs, VARIANT_FALSE, __LINE__);
}
void CChartDoc::ExecutePropShowInfoBox(const CChartCommandParams&) {
  PutFlag(*this, &_DStockChartX::PutDisplayInfoText, VARIANT_TRUE, __LINE__);
}
void CChartDoc::ExecutePropHideInfoBox(const CChartCommandParams&) {
  PutFlag(*this, &_DStockChartX::PutDisplayInfoText, VARIANT_FALSE, __LINE__);
}

void CChartDoc::ExecutePropFixedScale(const CChartCommandParams& params) {
  // An argument object with the command fixes the scale; none releases it.
  const BOOL fixed = params.GetParams().size() == 2;
  // The size must be exactly two: the command plus one argument fixes the scale, the command alone
  // releases it.
  PutFlag(*this, &_DStockChartX::PutFixedScale, fixed ? VARIANT_TRUE : VARIANT_FALSE, __LINE__);
  // Flag and toolbar follow the request even when there is no chart, as in ShowCurChartInterval.
  m_bFixedScale = fixed;
  if (CChartToolBarMgr* toolbars = ToolBarMgr()) toolbars->SetFixedScale(fixed);
  if (CComPtr<_DStockChartX> chart = GetChart()) Guarded(*this, __LINE__, [&] { chart->Update(); });
}

CChartToolBarMgr* CChartDoc::ToolBarMgr() {
  CChartView* view = GetView();
  // The window handle is checked before GetParent, which needs a live window. No view, no window
  // or a parent of another class all give null, so callers test the result.
  auto* frame = view && view->GetSafeHwnd() ? dynamic_cast<CChartAxDocFrame*>(view->GetParent()) : nullptr;
  return frame ? frame->GetToolBarMgr() : nullptr;
}

void CChartDoc::ExecuteRemoveAllSeries(const CChartCommandParams&) {
  if (CComPtr<_DStockChartX> chart = GetChart()) Guarded(*this, __LINE__, [&] { chart->RemoveAllSeries(); });
}
