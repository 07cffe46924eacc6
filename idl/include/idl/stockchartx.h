// The charting control (coclass StockChartX, platform/stockchart): its
// dispatch interface _DStockChartX as the chart calls it, its event
// interface, and two interfaces of our own: the one by which a container
// gives the control its window, and the test seam (call log, failures).
// No ids are published for the dispatch interface's members; these are the
// control's own, in vtable order. Each member has a raw method (raw_Name,
// get_Name, put_Name) that returns the HRESULT and leaves error
// information, and a wrapper (Name, GetName, PutName) that raises a
// _com_error carrying that information, as an imported type library's
// wrappers do. Strings cross the wrappers as UTF-8. Dates are Julian day
// numbers with the time of day as fraction; −987654321 marks an empty value.
// Apartment-threaded: every call on the thread that made the control.
#pragma once
#include <string>

#include "com/atlbstr.h"
#include "com/com_error.h"
#include "com/oleauto.h"
#include "ui/geometry.h"

struct _DStockChartX;
ZOR_DEFINE_IID(_DStockChartX, "5E0D4C21-7B33-4E6A-9F3B-2C64A1E8D101");
ZOR_DEFINE_GUID(CLSID_StockChartX, "85C9B3CE-0DA3-4597-A27B-9C3DCE0EDA09");
ZOR_DEFINE_GUID(DIID__DStockChartXEvents, "5E0D4C21-7B33-4E6A-9F3B-2C64A1E8D102");

// The value of a record that has none.
constexpr double STOCKCHART_EMPTY_VALUE = -987654321.0;

// Series and object types.
constexpr LONG SCX_SERIES_INDICATOR = 497;
constexpr LONG SCX_SERIES_STOCK_BAR = 500;
constexpr LONG SCX_SERIES_CANDLE = 501;
constexpr LONG SCX_SERIES_LINE = 502;
constexpr LONG SCX_SERIES_VOLUME = 503;
constexpr LONG SCX_SERIES_STOCK_BAR_HLC = 506;
constexpr LONG SCX_OBJECT_LINES = 601;  // any drawn line: asked for as trend lines
constexpr LONG SCX_OBJECT_TREND_LINE = 604;
constexpr LONG SCX_OBJECT_HORIZONTAL_LINE = 605;
constexpr LONG SCX_OBJECT_SPEED_LINE = 606;
constexpr LONG SCX_OBJECT_GANN_LINE = 607;

namespace stockchartx_detail {
inline void Check(HRESULT hr, IUnknown* self) {
  if (FAILED(hr)) _com_issue_errorex(hr, self, IID__DStockChartX);
}
inline std::string Take(BSTR text) {
  std::string out = ZorUtf8FromBstr(text);
  SysFreeString(text);
  return out;
}
}  // namespace stockchartx_detail

// A property of a value type: raw get_/put_ and the wrappers.
#define SCX_PROPERTY(T, Name)                                 \
  virtual HRESULT get_##Name(T* value) = 0;                   \
  virtual HRESULT put_##Name(T value) = 0;                    \
  T Get##Name() {                                             \
    T value{};                                                \
    stockchartx_detail::Check(get_##Name(&value), this);      \
    return value;                                             \
  }                                                           \
  void Put##Name(T value) { stockchartx_detail::Check(put_##Name(value), this); }
#define SCX_READONLY(T, Name)                            \
  virtual HRESULT get_##Name(T* value) = 0;              \
  T Get##Name() {                                        \
    T value{};                                           \
    stockchartx_detail::Check(get_##Name(&value), this); \
    return value;                                        \
  }
// A string property.
#define SCX_TEXT_PROPERTY(Name)                                               \
  virtual HRESULT get_##Name(BSTR* value) = 0;                                \
  virtual HRESULT put_##Name(BSTR value) = 0;                                 \
  std::string Get##Name() {                                                   \
    BSTR value = nullptr;                                                     \
    stockchartx_detail::Check(get_##Name(&value), this);                      \
    return stockchartx_detail::Take(value);                                   \
  }                                                                           \
  void Put##Name(const std::string& value) {                                  \
    CComBSTR text(value);                                                     \
    stockchartx_detail::Check(put_##Name(text), this);                        \
  }
// A property of one panel, index or price-style parameter (K a LONG).
#define SCX_INDEXED_PROPERTY(T, Name)                                \
  virtual HRESULT get_##Name(LONG key, T* value) = 0;                \
  virtual HRESULT put_##Name(LONG key, T value) = 0;                 \
  T Get##Name(LONG key) {                                            \
    T value{};                                                       \
    stockchartx_detail::Check(get_##Name(key, &value), this);        \
    return value;                                                    \
  }                                                                  \
  void Put##Name(LONG key, T value) { stockchartx_detail::Check(put_##Name(key, value), this); }
// A property of one series, by its name.
#define SCX_SERIES_PROPERTY(T, Name)                                 \
  virtual HRESULT get_##Name(BSTR series, T* value) = 0;             \
  virtual HRESULT put_##Name(BSTR series, T value) = 0;              \
  T Get##Name(const std::string& series) {                           \
    CComBSTR name(series);                                           \
    T value{};                                                       \
    stockchartx_detail::Check(get_##Name(name, &value), this);       \
    return value;                                                    \
  }                                                                  \
  void Put##Name(const std::string& series, T value) {               \
    CComBSTR name(series);                                           \
    stockchartx_detail::Check(put_##Name(name, value), this);        \
  }
// A method of no argument.
#define SCX_METHOD0(Name)                 \
  virtual HRESULT raw_##Name() = 0;       \
  void Name() { stockchartx_detail::Check(raw_##Name(), this); }
// A method of one LONG.
#define SCX_METHOD_LONG(Name)                   \
  virtual HRESULT raw_##Name(LONG value) = 0;   \
  void Name(LONG value) { stockchartx_detail::Check(raw_##Name(value), this); }
// A method of one name.
#define SCX_METHOD_TEXT(Name)                    \
  virtual HRESULT raw_##Name(BSTR text) = 0;     \
  void Name(const std::string& text) {           \
    CComBSTR value(text);                        \
    stockchartx_detail::Check(raw_##Name(value), this); \
  }

struct _DStockChartX : IDispatch {
  // Records. One record axis, in date order, is shared by every series.
  // AppendValue sets the value of the record of that date (a record is made
  // when none has it: after the last when the date is newer); a tick is a
  // record of its own (AppendValueAsTick). InsertValue records, collected
  // between InsertValuesStart and InsertValuesStop, go before the first
  // record (records of dates present are edited): the symbol's open, high,
  // low, close and volume series take them; record numbers shift by the
  // records added. EditValue sets the value of the record of that date.
  SCX_METHOD0(AppendValuesStart)
  virtual HRESULT raw_AppendValue(BSTR series, double date, double value) = 0;
  void AppendValue(const std::string& series, double date, double value) {
    CComBSTR name(series);
    stockchartx_detail::Check(raw_AppendValue(name, date, value), this);
  }
  virtual HRESULT raw_AppendValueAsTick(BSTR series, double date, double value) = 0;
  void AppendValueAsTick(const std::string& series, double date, double value) {
    CComBSTR name(series);
    stockchartx_detail::Check(raw_AppendValueAsTick(name, date, value), this);
  }
  SCX_METHOD0(AppendValuesStop)
  virtual HRESULT raw_InsertValuesStart(BSTR symbol, LONG ticks) = 0;
  void InsertValuesStart(const std::string& symbol, LONG ticks) {
    CComBSTR name(symbol);
    stockchartx_detail::Check(raw_InsertValuesStart(name, ticks), this);
  }
  virtual HRESULT raw_InsertValue(double date, double open, double high, double low, double close, double volume) = 0;
  void InsertValue(double date, double open, double high, double low, double close, double volume) {
    stockchartx_detail::Check(raw_InsertValue(date, open, high, low, close, volume), this);
  }
  SCX_METHOD0(InsertValuesStop)
  virtual HRESULT raw_EditValue(BSTR series, double date, double value) = 0;
  void EditValue(const std::string& series, double date, double value) {
    CComBSTR name(series);
    stockchartx_detail::Check(raw_EditValue(name, date, value), this);
  }
  SCX_METHOD0(UpdateData)  // recomputes the indicators
  SCX_METHOD0(Update)      // recomputes and repaints
  SCX_METHOD0(ForcePaint)  // repaints at once
  SCX_PROPERTY(VARIANT_BOOL, DisableUpdateScreen)
  SCX_READONLY(LONG, RecordCount)
  SCX_PROPERTY(LONG, BarInterval)  // 0: ticks

  // The visible range, record numbers 1 to RecordCount (0 when empty). A put
  // is clamped to the records; it raises no event. The scroll and zoom
  // methods act as the user does and raise Scroll or Zoom.
  SCX_PROPERTY(LONG, FirstVisibleRecord)
  SCX_PROPERTY(LONG, LastVisibleRecord)
  SCX_READONLY(LONG, VisibleRecordCount)
  SCX_METHOD_LONG(ScrollLeft)
  SCX_METHOD_LONG(ScrollRight)
  SCX_METHOD_LONG(ScrollUp)  // pixels: moves the price scale of the active panel
  SCX_METHOD_LONG(ScrollDown)
  SCX_METHOD_LONG(ZoomIn)
  SCX_METHOD_LONG(ZoomOut)
  SCX_METHOD0(ZoomUserDefined)  // the user's next rectangle picks the range
  SCX_PROPERTY(LONG, RightDrawingSpacePixels)
  SCX_READONLY(LONG, hWnd)
  SCX_READONLY(VARIANT_BOOL, UserEditing)  // while the user moves a drawn line

  // Series, panels and objects. A panel is made by AddChartPanel, above a
  // bottom panel that holds a volume series, or by AddSeries to the next
  // index; a panel whose last series goes is removed.
  virtual HRESULT raw_AddSeries(BSTR name, LONG type, LONG panel) = 0;
  void AddSeries(const std::string& name, LONG type, LONG panel) {
    CComBSTR text(name);
    stockchartx_detail::Check(raw_AddSeries(text, type, panel), this);
  }
  SCX_METHOD_TEXT(RemoveSeries)
  SCX_METHOD0(RemoveAllSeries)
  virtual HRESULT raw_AddChartPanel(LONG* index) = 0;
  LONG AddChartPanel() {
    LONG index = -1;
    stockchartx_detail::Check(raw_AddChartPanel(&index), this);
    return index;
  }
  SCX_INDEXED_PROPERTY(LONG, PanelY1)  // the panel's top, client pixels
  SCX_INDEXED_PROPERTY(LONG, PanelY2)  // its bottom
  SCX_PROPERTY(LONG, ActivePanel)
  SCX_SERIES_PROPERTY(LONG, SeriesType)
  SCX_SERIES_PROPERTY(ULONG, SeriesColor)
  SCX_SERIES_PROPERTY(LONG, SeriesWeight)
  virtual HRESULT raw_SetSeriesUpDownColors(BSTR series, ULONG up, ULONG down) = 0;
  void SetSeriesUpDownColors(const std::string& series, ULONG up, ULONG down) {
    CComBSTR name(series);
    stockchartx_detail::Check(raw_SetSeriesUpDownColors(name, up, down), this);
  }
  // An indicator of the catalogue (EnumIndicators) computed from the
  // symbol's series; with the dialog flag its parameters are asked for.
  virtual HRESULT raw_AddIndicatorSeries(LONG indicator, BSTR name, LONG panel, VARIANT_BOOL dialog) = 0;
  void AddIndicatorSeries(LONG indicator, const std::string& name, LONG panel, VARIANT_BOOL dialog) {
    CComBSTR text(name);
    stockchartx_detail::Check(raw_AddIndicatorSeries(indicator, text, panel, dialog), this);
  }
  virtual HRESULT raw_GetIndicatorCountByType(LONG indicator, LONG* count) = 0;
  LONG GetIndicatorCountByType(LONG indicator) {
    LONG count = 0;
    stockchartx_detail::Check(raw_GetIndicatorCountByType(indicator, &count), this);
    return count;
  }
  // Each raises its events, one per item, before it returns.
  SCX_METHOD0(EnumSeries)
  SCX_METHOD0(EnumIndicators)
  SCX_METHOD0(EnumPriceStyles)
  SCX_METHOD_LONG(EnumPanelObjects)
  virtual HRESULT raw_RemoveObject(LONG type, BSTR name) = 0;
  void RemoveObject(LONG type, const std::string& name) {
    CComBSTR text(name);
    stockchartx_detail::Check(raw_RemoveObject(type, text), this);
  }
  virtual HRESULT get_ObjectColor(LONG type, BSTR name, ULONG* colour) = 0;
  virtual HRESULT put_ObjectColor(LONG type, BSTR name, ULONG colour) = 0;
  ULONG GetObjectColor(LONG type, const std::string& name) {
    CComBSTR text(name);
    ULONG colour = 0;
    stockchartx_detail::Check(get_ObjectColor(type, text, &colour), this);
    return colour;
  }
  void PutObjectColor(LONG type, const std::string& name, ULONG colour) {
    CComBSTR text(name);
    stockchartx_detail::Check(put_ObjectColor(type, text, colour), this);
  }

  // Style. Price styles 0 to 7 as EnumPriceStyles names them.
  SCX_PROPERTY(LONG, PriceStyle)
  SCX_INDEXED_PROPERTY(double, PriceStyleParam)
  SCX_PROPERTY(VARIANT_BOOL, CrossHairs)
  SCX_PROPERTY(VARIANT_BOOL, DisplayInfoText)
  SCX_PROPERTY(VARIANT_BOOL, FixedScale)
  SCX_PROPERTY(LONG, ScalePrecision)

  // The look; colours are COLORREF values (0x00BBGGRR).
  SCX_PROPERTY(ULONG, ChartBackColor)
  SCX_PROPERTY(ULONG, BackGradientTop)
  SCX_PROPERTY(ULONG, BackGradientBottom)
  SCX_PROPERTY(ULONG, ChartForeColor)
  SCX_PROPERTY(ULONG, DownColor)
  SCX_PROPERTY(ULONG, UpColor)
  SCX_PROPERTY(ULONG, Gridcolor)
  SCX_PROPERTY(ULONG, LineColor)
  SCX_PROPERTY(ULONG, HorizontalSeparatorColor)
  SCX_PROPERTY(ULONG, CandleDownOutlineColor)
  SCX_PROPERTY(ULONG, CandleUpOutlineColor)
  SCX_PROPERTY(ULONG, ValuePanelColor)
  SCX_PROPERTY(ULONG, ValueViewGradientTop)
  SCX_PROPERTY(ULONG, ValueViewGradientBottom)
  SCX_PROPERTY(VARIANT_BOOL, UseLineSeriesUpDownColors)
  SCX_PROPERTY(VARIANT_BOOL, DisplayTitles)
  SCX_PROPERTY(VARIANT_BOOL, DisplayTitleBorder)
  SCX_PROPERTY(VARIANT_BOOL, ShowRecordsForXLabels)
  SCX_PROPERTY(LONG, ScaleAlignment)  // 1 left, 2 right
  SCX_PROPERTY(VARIANT_BOOL, ThreeDStyle)
  SCX_PROPERTY(VARIANT_BOOL, XGrid)
  SCX_PROPERTY(VARIANT_BOOL, YGrid)
  SCX_PROPERTY(VARIANT_BOOL, HorizontalSeparators)
  SCX_PROPERTY(VARIANT_BOOL, DarvasBoxes)
  SCX_PROPERTY(LONG, ScaleType)  // 2 linear, 1 semi-logarithmic
  SCX_PROPERTY(VARIANT_BOOL, RealTimeXLabels)

  // Drawing tools: the user's mouse draws the named line; the control then
  // raises its drawn event and the tool is off again.
  SCX_METHOD_TEXT(AddUserTrendLine)
  SCX_METHOD_TEXT(AddHorizontalLine2)
  SCX_METHOD_TEXT(DrawSpeedLine2)
  SCX_METHOD_TEXT(DrawGannLine2)
  SCX_METHOD0(StopTrendLineDrawing)
  SCX_METHOD0(StopHorizLineDrawing)
  SCX_METHOD0(StopSpeedLineDrawing)
  SCX_METHOD0(StopGannLineDrawing)
  SCX_METHOD0(CancelLineDrawing)
  SCX_READONLY(LONG, LineDrawing)  // the object type of the tool on, 0 none

  // Persistence. PropertiesXML and the files are one <ZORChart> element
  // (no prolog) with the user data as its <UserData> child, the look and,
  // with SaveData, the panels and series (never their records); the
  // objects XML holds the drawn lines. A series named after another symbol
  // is renamed to the control's symbol as it loads.
  SCX_TEXT_PROPERTY(Symbol)
  SCX_METHOD_TEXT(SaveFile)
  SCX_METHOD_TEXT(LoadFile)
  SCX_TEXT_PROPERTY(PropertiesXML)
  SCX_TEXT_PROPERTY(PropertiesObjectsXML)
  SCX_TEXT_PROPERTY(UserData)
  SCX_PROPERTY(VARIANT_BOOL, SaveData)
};

#undef SCX_PROPERTY
#undef SCX_READONLY
#undef SCX_TEXT_PROPERTY
#undef SCX_INDEXED_PROPERTY
#undef SCX_SERIES_PROPERTY
#undef SCX_METHOD0
#undef SCX_METHOD_LONG
#undef SCX_METHOD_TEXT

// The dispatch table, rows in vtable order.
#define SCX_ROW_M(id, Name, R, ...) \
  ZorDispRow<&_DStockChartX::raw_##Name, R __VA_OPT__(, ) __VA_ARGS__>(id, ZOR_DISP_WIDE(#Name), DISPATCH_METHOD)
#define SCX_ROW_GET(id, Name, R, ...) ZOR_DISP_GET(_DStockChartX, id, Name, R __VA_OPT__(, ) __VA_ARGS__)
#define SCX_ROW_PUT(id, Name, ...) ZOR_DISP_PUT(_DStockChartX, id, Name, __VA_ARGS__)
#define SCX_ROW_PROP(id, Name, VT) SCX_ROW_GET(id, Name, VT), SCX_ROW_PUT(id, Name, VT)
inline constexpr ZorDispMember kDisp_DStockChartXRows[] = {
    SCX_ROW_M(1, AppendValuesStart, VT_EMPTY),
    SCX_ROW_M(2, AppendValue, VT_EMPTY, VT_BSTR, VT_R8, VT_R8),
    SCX_ROW_M(3, AppendValueAsTick, VT_EMPTY, VT_BSTR, VT_R8, VT_R8),
    SCX_ROW_M(4, AppendValuesStop, VT_EMPTY),
    SCX_ROW_M(5, InsertValuesStart, VT_EMPTY, VT_BSTR, VT_I4),
    SCX_ROW_M(6, InsertValue, VT_EMPTY, VT_R8, VT_R8, VT_R8, VT_R8, VT_R8, VT_R8),
    SCX_ROW_M(7, InsertValuesStop, VT_EMPTY),
    SCX_ROW_M(8, EditValue, VT_EMPTY, VT_BSTR, VT_R8, VT_R8),
    SCX_ROW_M(9, UpdateData, VT_EMPTY),
    SCX_ROW_M(10, Update, VT_EMPTY),
    SCX_ROW_M(11, ForcePaint, VT_EMPTY),
    SCX_ROW_PROP(12, DisableUpdateScreen, VT_BOOL),
    SCX_ROW_GET(13, RecordCount, VT_I4),
    SCX_ROW_PROP(14, BarInterval, VT_I4),
    SCX_ROW_PROP(15, FirstVisibleRecord, VT_I4),
    SCX_ROW_PROP(16, LastVisibleRecord, VT_I4),
    SCX_ROW_GET(17, VisibleRecordCount, VT_I4),
    SCX_ROW_M(18, ScrollLeft, VT_EMPTY, VT_I4),
    SCX_ROW_M(19, ScrollRight, VT_EMPTY, VT_I4),
    SCX_ROW_M(20, ScrollUp, VT_EMPTY, VT_I4),
    SCX_ROW_M(21, ScrollDown, VT_EMPTY, VT_I4),
    SCX_ROW_M(22, ZoomIn, VT_EMPTY, VT_I4),
    SCX_ROW_M(23, ZoomOut, VT_EMPTY, VT_I4),
    SCX_ROW_M(24, ZoomUserDefined, VT_EMPTY),
    SCX_ROW_PROP(25, RightDrawingSpacePixels, VT_I4),
    SCX_ROW_GET(26, hWnd, VT_I4),
    SCX_ROW_GET(27, UserEditing, VT_BOOL),
    SCX_ROW_M(28, AddSeries, VT_EMPTY, VT_BSTR, VT_I4, VT_I4),
    SCX_ROW_M(29, RemoveSeries, VT_EMPTY, VT_BSTR),
    SCX_ROW_M(30, RemoveAllSeries, VT_EMPTY),
    SCX_ROW_M(31, AddChartPanel, VT_I4),
    SCX_ROW_GET(32, PanelY1, VT_I4, VT_I4),
    SCX_ROW_PUT(32, PanelY1, VT_I4, VT_I4),
    SCX_ROW_GET(33, PanelY2, VT_I4, VT_I4),
    SCX_ROW_PUT(33, PanelY2, VT_I4, VT_I4),
    SCX_ROW_PROP(34, ActivePanel, VT_I4),
    SCX_ROW_GET(35, SeriesType, VT_I4, VT_BSTR),
    SCX_ROW_PUT(35, SeriesType, VT_BSTR, VT_I4),
    SCX_ROW_GET(36, SeriesColor, VT_UI4, VT_BSTR),
    SCX_ROW_PUT(36, SeriesColor, VT_BSTR, VT_UI4),
    SCX_ROW_GET(37, SeriesWeight, VT_I4, VT_BSTR),
    SCX_ROW_PUT(37, SeriesWeight, VT_BSTR, VT_I4),
    SCX_ROW_M(38, SetSeriesUpDownColors, VT_EMPTY, VT_BSTR, VT_UI4, VT_UI4),
    SCX_ROW_M(39, AddIndicatorSeries, VT_EMPTY, VT_I4, VT_BSTR, VT_I4, VT_BOOL),
    SCX_ROW_M(40, GetIndicatorCountByType, VT_I4, VT_I4),
    SCX_ROW_M(41, EnumSeries, VT_EMPTY),
    SCX_ROW_M(42, EnumIndicators, VT_EMPTY),
    SCX_ROW_M(43, EnumPriceStyles, VT_EMPTY),
    SCX_ROW_M(44, EnumPanelObjects, VT_EMPTY, VT_I4),
    SCX_ROW_M(45, RemoveObject, VT_EMPTY, VT_I4, VT_BSTR),
    SCX_ROW_GET(46, ObjectColor, VT_UI4, VT_I4, VT_BSTR),
    SCX_ROW_PUT(46, ObjectColor, VT_I4, VT_BSTR, VT_UI4),
    SCX_ROW_PROP(47, PriceStyle, VT_I4),
    SCX_ROW_GET(48, PriceStyleParam, VT_R8, VT_I4),
    SCX_ROW_PUT(48, PriceStyleParam, VT_I4, VT_R8),
    SCX_ROW_PROP(49, CrossHairs, VT_BOOL),
    SCX_ROW_PROP(50, DisplayInfoText, VT_BOOL),
    SCX_ROW_PROP(51, FixedScale, VT_BOOL),
    SCX_ROW_PROP(52, ScalePrecision, VT_I4),
    SCX_ROW_PROP(53, ChartBackColor, VT_UI4),
    SCX_ROW_PROP(54, BackGradientTop, VT_UI4),
    SCX_ROW_PROP(55, BackGradientBottom, VT_UI4),
    SCX_ROW_PROP(56, ChartForeColor, VT_UI4),
    SCX_ROW_PROP(57, DownColor, VT_UI4),
    SCX_ROW_PROP(58, UpColor, VT_UI4),
    SCX_ROW_PROP(59, Gridcolor, VT_UI4),
    SCX_ROW_PROP(60, LineColor, VT_UI4),
    SCX_ROW_PROP(61, HorizontalSeparatorColor, VT_UI4),
    SCX_ROW_PROP(62, CandleDownOutlineColor, VT_UI4),
    SCX_ROW_PROP(63, CandleUpOutlineColor, VT_UI4),
    SCX_ROW_PROP(64, ValuePanelColor, VT_UI4),
    SCX_ROW_PROP(65, ValueViewGradientTop, VT_UI4),
    SCX_ROW_PROP(66, ValueViewGradientBottom, VT_UI4),
    SCX_ROW_PROP(67, UseLineSeriesUpDownColors, VT_BOOL),
    SCX_ROW_PROP(68, DisplayTitles, VT_BOOL),
    SCX_ROW_PROP(69, DisplayTitleBorder, VT_BOOL),
    SCX_ROW_PROP(70, ShowRecordsForXLabels, VT_BOOL),
    SCX_ROW_PROP(71, ScaleAlignment, VT_I4),
    SCX_ROW_PROP(72, ThreeDStyle, VT_BOOL),
    SCX_ROW_PROP(73, XGrid, VT_BOOL),
    SCX_ROW_PROP(74, YGrid, VT_BOOL),
    SCX_ROW_PROP(75, HorizontalSeparators, VT_BOOL),
    SCX_ROW_PROP(76, DarvasBoxes, VT_BOOL),
    SCX_ROW_PROP(77, ScaleType, VT_I4),
    SCX_ROW_PROP(78, RealTimeXLabels, VT_BOOL),
    SCX_ROW_M(79, AddUserTrendLine, VT_EMPTY, VT_BSTR),
    SCX_ROW_M(80, AddHorizontalLine2, VT_EMPTY, VT_BSTR),
    SCX_ROW_M(81, DrawSpeedLine2, VT_EMPTY, VT_BSTR),
    SCX_ROW_M(82, DrawGannLine2, VT_EMPTY, VT_BSTR),
    SCX_ROW_M(83, StopTrendLineDrawing, VT_EMPTY),
    SCX_ROW_M(84, StopHorizLineDrawing, VT_EMPTY),
    SCX_ROW_M(85, StopSpeedLineDrawing, VT_EMPTY),
    SCX_ROW_M(86, StopGannLineDrawing, VT_EMPTY),
    SCX_ROW_M(87, CancelLineDrawing, VT_EMPTY),
    SCX_ROW_GET(88, LineDrawing, VT_I4),
    SCX_ROW_PROP(89, Symbol, VT_BSTR),
    SCX_ROW_M(90, SaveFile, VT_EMPTY, VT_BSTR),
    SCX_ROW_M(91, LoadFile, VT_EMPTY, VT_BSTR),
    SCX_ROW_PROP(92, PropertiesXML, VT_BSTR),
    SCX_ROW_PROP(93, PropertiesObjectsXML, VT_BSTR),
    SCX_ROW_PROP(94, UserData, VT_BSTR),
    SCX_ROW_PROP(95, SaveData, VT_BOOL),
};
#undef SCX_ROW_M
#undef SCX_ROW_GET
#undef SCX_ROW_PUT
#undef SCX_ROW_PROP
ZOR_DISP_INTERFACE(_DStockChartX, kDisp_DStockChartXRows);

// The event interface, dispatch ids as the chart's view binds them.
constexpr DISPID DISPID_SCX_SeriesSelected = 1;   // (name)
constexpr DISPID DISPID_SCX_DeleteSeries = 2;     // (name)
constexpr DISPID DISPID_SCX_MouseMove = 3;        // (buttons, x, y)
constexpr DISPID DISPID_SCX_Scroll = 5;           // ()
constexpr DISPID DISPID_SCX_ItemRightClick = 6;   // (object type, name, x, y)
constexpr DISPID DISPID_SCX_ShowInfoPanel = 13;   // ()
constexpr DISPID DISPID_SCX_Zoom = 14;            // ()
constexpr DISPID DISPID_SCX_LButtonDown = 15;     // ()
constexpr DISPID DISPID_SCX_LButtonUp = 16;       // ()
constexpr DISPID DISPID_SCX_DialogShown = 17;     // ()
constexpr DISPID DISPID_SCX_DialogHidden = 18;    // ()
constexpr DISPID DISPID_SCX_EnumIndicator = 19;   // (name, indicator)
constexpr DISPID DISPID_SCX_EnumPriceStyle = 20;  // (name, style)
constexpr DISPID DISPID_SCX_RButtonUp = 22;       // ()
constexpr DISPID DISPID_SCX_KeyUp = 24;           // (key, repeat count, modifiers)
constexpr DISPID DISPID_SCX_EnumSeries = 25;      // (name, panel, series type)
constexpr DISPID DISPID_SCX_DialogCancel = 26;    // ()
constexpr DISPID DISPID_SCX_SeriesMoved = 27;     // (name, from panel, to panel)
constexpr DISPID DISPID_SCX_MouseLeave = 29;      // ()
constexpr DISPID DISPID_SCX_EnumPanelObject = 30; // (name, object type)
constexpr DISPID DISPID_SCX_TrendLineDrawn = 31;  // (name, x1, y1, x2, y2)
constexpr DISPID DISPID_SCX_HorizLineDrawn = 32;  // (name, panel, value)
constexpr DISPID DISPID_SCX_SpeedLineDrawn = 33;  // (name)
constexpr DISPID DISPID_SCX_GannLineDrawn = 34;   // (name)
constexpr DISPID DISPID_SCX_Click = -600;         // ()
constexpr DISPID DISPID_SCX_KeyDown = -602;       // (key, modifiers: 1 shift, 2 control, 4 alt)
inline constexpr ZorDispMember kDisp_DStockChartXEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_SCX_SeriesSelected, SeriesSelected, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_SCX_DeleteSeries, DeleteSeries, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_SCX_MouseMove, MouseMove, VT_I4, VT_I4, VT_I4),
    ZOR_DISP_EVENT(DISPID_SCX_Scroll, Scroll),
    ZOR_DISP_EVENT(DISPID_SCX_ItemRightClick, ItemRightClick, VT_I4, VT_BSTR, VT_I4, VT_I4),
    ZOR_DISP_EVENT(DISPID_SCX_ShowInfoPanel, ShowInfoPanel),
    ZOR_DISP_EVENT(DISPID_SCX_Zoom, Zoom),
    ZOR_DISP_EVENT(DISPID_SCX_LButtonDown, LButtonDown),
    ZOR_DISP_EVENT(DISPID_SCX_LButtonUp, LButtonUp),
    ZOR_DISP_EVENT(DISPID_SCX_DialogShown, DialogShown),
    ZOR_DISP_EVENT(DISPID_SCX_DialogHidden, DialogHidden),
    ZOR_DISP_EVENT(DISPID_SCX_EnumIndicator, EnumIndicator, VT_BSTR, VT_I4),
    ZOR_DISP_EVENT(DISPID_SCX_EnumPriceStyle, EnumPriceStyle, VT_BSTR, VT_I4),
    ZOR_DISP_EVENT(DISPID_SCX_RButtonUp, RButtonUp),
    ZOR_DISP_EVENT(DISPID_SCX_KeyUp, KeyUp, VT_I2, VT_I2, VT_I2),
    ZOR_DISP_EVENT(DISPID_SCX_EnumSeries, EnumSeries, VT_BSTR, VT_I4, VT_I4),
    ZOR_DISP_EVENT(DISPID_SCX_DialogCancel, DialogCancel),
    ZOR_DISP_EVENT(DISPID_SCX_SeriesMoved, SeriesMoved, VT_BSTR, VT_I4, VT_I4),
    ZOR_DISP_EVENT(DISPID_SCX_MouseLeave, MouseLeave),
    ZOR_DISP_EVENT(DISPID_SCX_EnumPanelObject, EnumPanelObject, VT_BSTR, VT_I4),
    ZOR_DISP_EVENT(DISPID_SCX_TrendLineDrawn, TrendLineDrawn, VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4),
    ZOR_DISP_EVENT(DISPID_SCX_HorizLineDrawn, HorizLineDrawn, VT_BSTR, VT_I4, VT_R8),
    ZOR_DISP_EVENT(DISPID_SCX_SpeedLineDrawn, SpeedLineDrawn, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_SCX_GannLineDrawn, GannLineDrawn, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_SCX_Click, Click),
    ZOR_DISP_EVENT(DISPID_SCX_KeyDown, KeyDown, VT_I2, VT_I2),
};
inline constexpr ZorDispInterface kDisp_DStockChartXEvents =
    ZorDispDescribe(DIID__DStockChartXEvents, kDisp_DStockChartXEventsRows);

// How a container places the control: the control's window as a child of
// the container's window, with the container's control id. One window per
// control; DestroyControlWindow (or the control's final release) ends it.
struct IStockChartXWindow : IUnknown {
  virtual HRESULT CreateControlWindow(HWND parent, LONG id, const RECT* rect, HWND* window) = 0;
  virtual HRESULT DestroyControlWindow() = 0;
};
ZOR_DEFINE_IID(IStockChartXWindow, "5E0D4C21-7B33-4E6A-9F3B-2C64A1E8D103");

// The tests' seam. Every call of a _DStockChartX member is logged, one
// line each: the raw name and its arguments, "put_FirstVisibleRecord(450)",
// "AppendValue(MSFT.close, 2454000.5, 12.5)". A failure set for a member
// (its raw name, or its property name for both get and put; empty: any
// member) makes its nth call from now (0: every call) answer hr with error
// information "Injected failure of <raw name>" instead of running.
struct IStockChartXDiagnostics : IUnknown {
  virtual HRESULT GetCallLog(BSTR* lines) = 0;  // "\n" after each line
  virtual HRESULT ClearCallLog() = 0;
  virtual HRESULT InjectFailure(BSTR member, LONG nth, HRESULT hr) = 0;
  virtual HRESULT ClearFailures() = 0;
};
ZOR_DEFINE_IID(IStockChartXDiagnostics, "5E0D4C21-7B33-4E6A-9F3B-2C64A1E8D104");
