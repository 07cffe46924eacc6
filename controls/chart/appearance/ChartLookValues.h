// The 29 appearance values of a chart template, in their declaration order:
// X(control property, kind, default). A kind is Colour (a COLORREF, as the
// control reports it), Flag (1 or 0; a VARIANT_BOOL at the control) or
// Number. ScaleType's default is the template's linear scale-type code.
#pragma once
#include "CChartChangeIndicator.h"
#include "com/comtypes.h"

#define CHART_LOOK_VALUES(X)                  \
  X(ChartBackColor, Colour, 0x000000)         \
  X(BackGradientTop, Colour, 0x000000)        \
  X(BackGradientBottom, Colour, 0x000000)     \
  X(ChartForeColor, Colour, 0xFFFFFF)         \
  X(DownColor, Colour, 0x0000FF)              \
  X(UpColor, Colour, 0x32CD32)                \
  X(Gridcolor, Colour, 0x808080)              \
  X(LineColor, Colour, 0xFF0000)              \
  X(HorizontalSeparatorColor, Colour, 0xFFFFFF) \
  X(CandleDownOutlineColor, Colour, 0x000000) \
  X(CandleUpOutlineColor, Colour, 0x000000)   \
  X(ValuePanelColor, Colour, 0xFFFFFF)        \
  X(ValueViewGradientTop, Colour, 0xFFFFFF)   \
  X(ValueViewGradientBottom, Colour, 0xFFFFFF) \
  X(UseLineSeriesUpDownColors, Flag, 1)       \
  X(DisplayTitles, Flag, 1)                   \
  X(DisplayTitleBorder, Flag, 0)              \
  X(ShowRecordsForXLabels, Flag, 0)           \
  X(ScaleAlignment, Number, 2)                \
  X(ThreeDStyle, Flag, 0)                     \
  X(XGrid, Flag, 1)                           \
  X(YGrid, Flag, 1)                           \
  X(HorizontalSeparators, Flag, 1)            \
  X(DarvasBoxes, Flag, 0)                     \
  X(RightDrawingSpacePixels, Number, 10)      \
  X(CrossHairs, Flag, 0)                      \
  X(DisplayInfoText, Flag, 0)                 \
  X(ScaleType, Number, 2)                     \
  X(RealTimeXLabels, Flag, 1)

namespace chart_look {

// How each kind is held and how it crosses to the control and back: a flag
// is 1 only when the control answered VARIANT_TRUE, and goes out as
// VARIANT_TRUE whenever it is not 0.
struct Colour {
  using Value = CChartColourValue;
  static ULONG In(ULONG v) { return v; }
  static ULONG Out(ULONG v) { return v; }
};
struct Flag {
  using Value = CChartFlagValue;
  static int In(VARIANT_BOOL v) { return v == VARIANT_TRUE ? 1 : 0; }
  static VARIANT_BOOL Out(int v) { return v != 0 ? VARIANT_TRUE : VARIANT_FALSE; }
};
struct Number {
  using Value = CChartNumberValue;
  static LONG In(LONG v) { return v; }
  static LONG Out(LONG v) { return v; }
};

#define CHART_LOOK_INDEX(Name, Kind, Default) Name,
enum Index { CHART_LOOK_VALUES(CHART_LOOK_INDEX) kCount };
#undef CHART_LOOK_INDEX

}  // namespace chart_look
