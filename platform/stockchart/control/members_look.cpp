// _DStockChartX: the price style and the look.
#include "CStockChartX.h"
#include "layout.h"
#include "member_entry.h"
#include "price_styles.h"

using namespace stockchart;

// Defines the getters and putters of the chart's look, nearly all over the one look object that
// m_model holds. Plain colours and flags come from two macros built on Read and Write. Whole
// numbers with a limited range go through Checked, so a refused value neither alters the look nor
// refreshes the chart. The fixed scale is the exception: it is kept panel by panel, not in the
// look.
#define SCX_LOOK_COLOUR(Name, field)                                                            \
  HRESULT CStockChartX::get_##Name(ULONG* value) {                                              \
    return Read("get_" #Name, {}, value, [&] { return m_model.GetLook().field; });              \
  }                                                                                             \
  HRESULT CStockChartX::put_##Name(ULONG value) {                                               \
    return Write("put_" #Name, {value}, [&] { m_model.GetLook().field = value & 0xFFFFFF; });   \
  }
// Any nonzero value counts as true, so a caller's 1 is stored as true and read back as
// VARIANT_TRUE (-1).
#define SCX_LOOK_FLAG(Name, field)                                                              \
  HRESULT CStockChartX::get_##Name(VARIANT_BOOL* value) {                                       \
    return Read("get_" #Name, {}, value, [&] { return ScxBool(m_model.GetLook().field); });     \
  }                                                                                             \
  HRESULT CStockChartX::put_##Name(VARIANT_BOOL value) {                                        \
    return Write("put_" #Name, {value}, [&] { m_model.GetLook().field = value != VARIANT_FALSE; }); \
  }

// The first argument forms the member names and the second picks the field: Gridcolor with
// gridColor gives get_Gridcolor and put_Gridcolor over GetLook().gridColor. Putting 0xFF102030
// stores 0x102030, as the mask drops the top byte.
SCX_LOOK_COLOUR(ChartBackColor, chartBackColor)
SCX_LOOK_COLOUR(BackGradientTop, backGradientTop)
SCX_LOOK_COLOUR(BackGradientBottom, backGradientBottom)
SCX_LOOK_COLOUR(ChartForeColor, chartForeColor)
SCX_LOOK_COLOUR(DownColor, downColor)
SCX_LOOK_COLOUR(UpColor, upColor)
SCX_LOOK_COLOUR(Gridcolor, gridColor)
SCX_LOOK_COLOUR(LineColor, lineColor)
SCX_LOOK_COLOUR(HorizontalSeparatorColor, horizontalSeparatorColor)
SCX_LOOK_COLOUR(CandleDownOutlineColor, candleDownOutlineColor)
SCX_LOOK_COLOUR(CandleUpOutlineColor, candleUpOutlineColor)
SCX_LOOK_COLOUR(ValuePanelColor, valuePanelColor)
SCX_LOOK_COLOUR(ValueViewGradientTop, valueViewGradientTop)
SCX_LOOK_COLOUR(ValueViewGradientBottom, valueViewGradientBottom)
SCX_LOOK_FLAG(UseLineSeriesUpDownColors, useLineSeriesUpDownColors)
SCX_LOOK_FLAG(DisplayTitles, displayTitles)
SCX_LOOK_FLAG(DisplayTitleBorder, displayTitleBorder)
SCX_LOOK_FLAG(ShowRecordsForXLabels, showRecordsForXLabels)
SCX_LOOK_FLAG(ThreeDStyle, threeDStyle)
SCX_LOOK_FLAG(XGrid, xGrid)
SCX_LOOK_FLAG(YGrid, yGrid)
SCX_LOOK_FLAG(HorizontalSeparators, horizontalSeparators)
SCX_LOOK_FLAG(DarvasBoxes, darvasBoxes)
SCX_LOOK_FLAG(RealTimeXLabels, realTimeXLabels)
SCX_LOOK_FLAG(CrossHairs, crossHairs)

HRESULT CStockChartX::get_DisplayInfoText(VARIANT_BOOL* value) {
  return Read("get_DisplayInfoText", {}, value, [&] { return ScxBool(m_model.GetLook().displayInfoText); });
}

// Written out instead of using Write because it also raises an event, and that needs the old
// value.
HRESULT CStockChartX::put_DisplayInfoText(VARIANT_BOOL value) {
  SCX_ENTER("put_DisplayInfoText", value);
  // The old value has to be read before the next line overwrites it.
  const bool show = value != VARIANT_FALSE, was = m_model.GetLook().displayInfoText;
  m_model.GetLook().displayInfoText = show;
  Changed();
  // Only the step from hidden to shown fires: putting TRUE twice raises one event, and putting
  // FALSE raises none.
  if (show && !was) m_events.Fire(DISPID_SCX_ShowInfoPanel, {});
  return S_OK;
}

HRESULT CStockChartX::get_ScaleAlignment(LONG* value) {
  return Read("get_ScaleAlignment", {}, value, [&] { return m_model.GetLook().scaleAlignment; });
}

HRESULT CStockChartX::put_ScaleAlignment(LONG value) {
  return Checked("put_ScaleAlignment", {value}, [&] {
    // A value such as 0 or 3 returns here, before the store, so the old alignment stays.
    if (value != 1 && value != 2) return Status::Bad("Scale alignment is 1 (left) or 2 (right)");
    m_model.GetLook().scaleAlignment = value;
    return Status::Fine();
  });
}

HRESULT CStockChartX::get_ScaleType(LONG* value) {
  return Read("get_ScaleType", {}, value, [&] { return m_model.GetLook().scaleType; });
}

HRESULT CStockChartX::put_ScaleType(LONG value) {
  return Checked("put_ScaleType", {value}, [&] {
    // Just the two named constants pass; anything else leaves the scale type as it was.
    if (value != kScaleLinear && value != kScaleSemiLog) return Status::Bad("Scale type is 2 (linear) or 1 (semi-logarithmic)");
    m_model.GetLook().scaleType = value;
    return Status::Fine();
  });
}

HRESULT CStockChartX::get_ScalePrecision(LONG* value) {
  return Read("get_ScalePrecision", {}, value, [&] { return m_model.GetLook().scalePrecision; });
}

HRESULT CStockChartX::put_ScalePrecision(LONG value) {
  return Checked("put_ScalePrecision", {value}, [&] {
    // Both ends are allowed: 0 and 10 are stored, -1 and 11 are refused.
    if (value < 0 || value > 10) return Status::Bad("Scale precision is 0 to 10 decimals");
    m_model.GetLook().scalePrecision = value;
    return Status::Fine();
  });
}

HRESULT CStockChartX::get_PriceStyle(LONG* value) {
  return Read("get_PriceStyle", {}, value, [&] { return m_model.GetLook().priceStyle; });
}

HRESULT CStockChartX::put_PriceStyle(LONG value) {
  return Checked("put_PriceStyle", {value}, [&] {
    // Styles count from 0, so the highest valid one is kPriceStyleCount - 1. EnumPriceStyles walks
    // the same range.
    if (value < 0 || value >= kPriceStyleCount) return Status::Bad("No price style " + std::to_string(value));
    m_model.GetLook().priceStyle = value;
    return Status::Fine();
  });
}

HRESULT CStockChartX::get_PriceStyleParam(LONG index, double* value) {
  SCX_ENTER("get_PriceStyleParam", index);
  SCX_OUT(value);
  const auto& params = m_model.GetLook().priceStyleParams;
  // Looked up with find, so reading a parameter adds no entry. One that was never put reads as 0.0
  // with S_OK, and so does an index the putter would refuse, such as 9.
  auto it = params.find(index);
  *value = it == params.end() ? 0.0 : it->second;
  return S_OK;
}

HRESULT CStockChartX::put_PriceStyleParam(LONG index, double value) {
  SCX_ENTER("put_PriceStyleParam", index, value);
  // Indexes 1 to 4 are accepted. NaN and the infinities are refused here, before they can be
  // stored.
  if (index < 1 || index > 4 || !std::isfinite(value)) return Answer(Status::Bad("No price style parameter there"));
  m_model.GetLook().priceStyleParams[index] = value;
  Changed();
  return S_OK;
}

HRESULT CStockChartX::get_FixedScale(VARIANT_BOOL* value) {
  SCX_ENTER("get_FixedScale");
  SCX_OUT(value);
  // Starting from the panel count makes a chart without panels answer FALSE; otherwise the loop
  // below would leave it TRUE.
  bool fixed = m_model.PanelCount() > 0;
  // One panel that is not fixed decides the answer: of two panels with one fixed, the result is
  // FALSE.
  for (size_t i = 0; i < m_model.PanelCount(); ++i) fixed = fixed && m_model.PanelAt(i).fixed;
  *value = ScxBool(fixed);
  return S_OK;
}

// Fixing takes each panel's range as it is shown now; every put starts the
// scales afresh (the user's vertical scrolling goes).
HRESULT CStockChartX::put_FixedScale(VARIANT_BOOL value) {
  SCX_ENTER("put_FixedScale", value);
  const VisibleRange& range = m_model.Range();
  for (size_t i = 0; i < m_model.PanelCount(); ++i) {
    Panel& p = m_model.PanelAt(i);
    p.scrollPixels = 0;
    // With no visible records there is no range to take, so the panel stays unfixed even when TRUE
    // is put, and get_FixedScale then answers FALSE.
    p.fixed = value != VARIANT_FALSE && range.Count() > 0;
    // Visible records are numbered from 1 and ValueRange takes positions from 0: records 1 to 50
    // are passed as 0 to 49. When the scale is released, the old fixedLow and fixedHigh are left
    // in place and p.fixed alone tells that they no longer count.
    if (p.fixed)
      Layout::ValueRange(m_model, m_indicators, i, static_cast<size_t>(range.First() - 1),
                         static_cast<size_t>(range.Last() - 1), &p.fixedLow, &p.fixedHigh);
  }
  Changed();
  return S_OK;
}
