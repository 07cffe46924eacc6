// CStockChartX, coclass StockChartX: the charting control. It holds a chart
// (records, series, panels, lines, look: ChartModel), draws it into its
// window, turns the user's mouse and keys into scrolling, zooming, line
// drawing and right-clicks, and raises its events to the sinks advised on
// _DStockChartXEvents, synchronously. Apartment-threaded: every call, event
// and window message on the thread that made it. Every _DStockChartX call
// is logged and may be made to fail (IStockChartXDiagnostics).
#pragma once
#include <memory>
#include <string>

#include "call_log.h"
#include "chart_indicators.h"
#include "chart_model.h"
#include "com/atlcom.h"
#include "com/atlconnect.h"
#include "com/atldispatch.h"
#include "events_point.h"
#include "indicator_dialog.h"
#include "idl/stockchartx.h"
#include "mouse_tools.h"
#include "ui/wnd.h"

#define SCX_DECLARE_PROPERTY(T, Name) \
  HRESULT get_##Name(T* value) override;  \
  HRESULT put_##Name(T value) override;
#define SCX_DECLARE_INDEXED(K, T, Name)           \
  HRESULT get_##Name(K key, T* value) override; \
  HRESULT put_##Name(K key, T value) override;

class CStockChartX : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<CStockChartX, &CLSID_StockChartX>,
                     public IDispatchImpl<_DStockChartX>,
                     public IStockChartXWindow,
                     public IStockChartXDiagnostics,
                     public ISupportErrorInfo,
                     public IConnectionPointContainerImpl<CStockChartX>,
                     public _ICPLocator<&DIID__DStockChartXEvents> {
 public:
  DECLARE_REGISTRY(CStockChartX, "StockChartX.StockChartXCtrl.1", "StockChartX.StockChartXCtrl",
                   "StockChartX Control", THREADFLAGS_APARTMENT)

  BEGIN_COM_MAP(CStockChartX)
  COM_INTERFACE_ENTRY(_DStockChartX)
  COM_INTERFACE_ENTRY2(IDispatch, _DStockChartX)
  COM_INTERFACE_ENTRY(IStockChartXWindow)
  COM_INTERFACE_ENTRY(IStockChartXDiagnostics)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CStockChartX)
  CONNECTION_POINT_ENTRY(DIID__DStockChartXEvents)
  END_CONNECTION_POINT_MAP()

  CStockChartX();
  void FinalRelease();

  // The chart, for code of this module and its tests.
  stockchart::ChartModel& Model() { return m_model; }
  HWND Window() const { return m_hwnd; }
  // The open indicator dialog, or null.
  HWND IndicatorDialogWindow() const { return m_dialog.Window(); }

  // _DStockChartX: records
  HRESULT raw_AppendValuesStart() override;
  HRESULT raw_AppendValue(BSTR series, double date, double value) override;
  HRESULT raw_AppendValueAsTick(BSTR series, double date, double value) override;
  HRESULT raw_AppendValuesStop() override;
  HRESULT raw_InsertValuesStart(BSTR symbol, LONG ticks) override;
  HRESULT raw_InsertValue(double date, double open, double high, double low, double close, double volume) override;
  HRESULT raw_InsertValuesStop() override;
  HRESULT raw_EditValue(BSTR series, double date, double value) override;
  HRESULT raw_UpdateData() override;
  HRESULT raw_Update() override;
  HRESULT raw_ForcePaint() override;
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, DisableUpdateScreen)
  HRESULT get_RecordCount(LONG* value) override;
  SCX_DECLARE_PROPERTY(LONG, BarInterval)

  // the visible range
  SCX_DECLARE_PROPERTY(LONG, FirstVisibleRecord)
  SCX_DECLARE_PROPERTY(LONG, LastVisibleRecord)
  HRESULT get_VisibleRecordCount(LONG* value) override;
  HRESULT raw_ScrollLeft(LONG records) override;
  HRESULT raw_ScrollRight(LONG records) override;
  HRESULT raw_ScrollUp(LONG pixels) override;
  HRESULT raw_ScrollDown(LONG pixels) override;
  HRESULT raw_ZoomIn(LONG records) override;
  HRESULT raw_ZoomOut(LONG records) override;
  HRESULT raw_ZoomUserDefined() override;
  SCX_DECLARE_PROPERTY(LONG, RightDrawingSpacePixels)
  HRESULT get_hWnd(LONG* value) override;
  HRESULT get_UserEditing(VARIANT_BOOL* value) override;

  // series, panels and objects
  HRESULT raw_AddSeries(BSTR name, LONG type, LONG panel) override;
  HRESULT raw_RemoveSeries(BSTR name) override;
  HRESULT raw_RemoveAllSeries() override;
  HRESULT raw_AddChartPanel(LONG* index) override;
  SCX_DECLARE_INDEXED(LONG, LONG, PanelY1)
  SCX_DECLARE_INDEXED(LONG, LONG, PanelY2)
  SCX_DECLARE_PROPERTY(LONG, ActivePanel)
  SCX_DECLARE_INDEXED(BSTR, LONG, SeriesType)
  SCX_DECLARE_INDEXED(BSTR, ULONG, SeriesColor)
  SCX_DECLARE_INDEXED(BSTR, LONG, SeriesWeight)
  HRESULT raw_SetSeriesUpDownColors(BSTR series, ULONG up, ULONG down) override;
  HRESULT raw_AddIndicatorSeries(LONG indicator, BSTR name, LONG panel, VARIANT_BOOL dialog) override;
  HRESULT raw_GetIndicatorCountByType(LONG indicator, LONG* count) override;
  HRESULT raw_EnumSeries() override;
  HRESULT raw_EnumIndicators() override;
  HRESULT raw_EnumPriceStyles() override;
  HRESULT raw_EnumPanelObjects(LONG panel) override;
  HRESULT raw_RemoveObject(LONG type, BSTR name) override;
  HRESULT get_ObjectColor(LONG type, BSTR name, ULONG* colour) override;
  HRESULT put_ObjectColor(LONG type, BSTR name, ULONG colour) override;

  // style and look
  SCX_DECLARE_PROPERTY(LONG, PriceStyle)
  SCX_DECLARE_INDEXED(LONG, double, PriceStyleParam)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, CrossHairs)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, DisplayInfoText)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, FixedScale)
  SCX_DECLARE_PROPERTY(LONG, ScalePrecision)
  SCX_DECLARE_PROPERTY(ULONG, ChartBackColor)
  SCX_DECLARE_PROPERTY(ULONG, BackGradientTop)
  SCX_DECLARE_PROPERTY(ULONG, BackGradientBottom)
  SCX_DECLARE_PROPERTY(ULONG, ChartForeColor)
  SCX_DECLARE_PROPERTY(ULONG, DownColor)
  SCX_DECLARE_PROPERTY(ULONG, UpColor)
  SCX_DECLARE_PROPERTY(ULONG, Gridcolor)
  SCX_DECLARE_PROPERTY(ULONG, LineColor)
  SCX_DECLARE_PROPERTY(ULONG, HorizontalSeparatorColor)
  SCX_DECLARE_PROPERTY(ULONG, CandleDownOutlineColor)
  SCX_DECLARE_PROPERTY(ULONG, CandleUpOutlineColor)
  SCX_DECLARE_PROPERTY(ULONG, ValuePanelColor)
  SCX_DECLARE_PROPERTY(ULONG, ValueViewGradientTop)
  SCX_DECLARE_PROPERTY(ULONG, ValueViewGradientBottom)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, UseLineSeriesUpDownColors)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, DisplayTitles)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, DisplayTitleBorder)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, ShowRecordsForXLabels)
  SCX_DECLARE_PROPERTY(LONG, ScaleAlignment)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, ThreeDStyle)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, XGrid)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, YGrid)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, HorizontalSeparators)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, DarvasBoxes)
  SCX_DECLARE_PROPERTY(LONG, ScaleType)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, RealTimeXLabels)

  // drawing tools
  HRESULT raw_AddUserTrendLine(BSTR name) override;
  HRESULT raw_AddHorizontalLine2(BSTR name) override;
  HRESULT raw_DrawSpeedLine2(BSTR name) override;
  HRESULT raw_DrawGannLine2(BSTR name) override;
  HRESULT raw_StopTrendLineDrawing() override;
  HRESULT raw_StopHorizLineDrawing() override;
  HRESULT raw_StopSpeedLineDrawing() override;
  HRESULT raw_StopGannLineDrawing() override;
  HRESULT raw_CancelLineDrawing() override;
  HRESULT get_LineDrawing(LONG* value) override;

  // persistence
  SCX_DECLARE_PROPERTY(BSTR, Symbol)
  HRESULT raw_SaveFile(BSTR path) override;
  HRESULT raw_LoadFile(BSTR path) override;
  SCX_DECLARE_PROPERTY(BSTR, PropertiesXML)
  SCX_DECLARE_PROPERTY(BSTR, PropertiesObjectsXML)
  SCX_DECLARE_PROPERTY(BSTR, UserData)
  SCX_DECLARE_PROPERTY(VARIANT_BOOL, SaveData)

  // IStockChartXWindow
  HRESULT CreateControlWindow(HWND parent, LONG id, const RECT* rect, HWND* window) override;
  HRESULT DestroyControlWindow() override;

  // IStockChartXDiagnostics
  HRESULT GetCallLog(BSTR* lines) override;
  HRESULT ClearCallLog() override;
  HRESULT InjectFailure(BSTR member, LONG nth, HRESULT hr) override;
  HRESULT ClearFailures() override;

  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  IConnectionPoint* _LocConnectionPoint() override { return &m_events; }

  // The window's messages (control_window.cpp).
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // A failing status as the caller's error (error information set).
  HRESULT Answer(const stockchart::Status& status);
  // The chart changed: a repaint unless screen updates are off.
  void Changed();
  void Paint();
  void FireRemoved(const std::vector<std::string>& names);
  void MoveActiveScale(LONG pixels);
  // The indicator dialog's answer: the parameters taken (DialogHidden), or
  // the series taken away again (DeleteSeries, DialogCancel).
  void IndicatorAnswered(const std::string& series, const std::optional<std::vector<double>>& params);
  HRESULT StartTool(LONG type, BSTR name, const char* member);
  HRESULT StopTool(LONG type, const char* member);
  HRESULT ApplyPropertiesXml(const std::string& xml);
  // The bodies most members share (member_entry.h): the call logged (a
  // failure set for it answered instead), then a value read into out; the
  // named series read or changed (an unknown name answered as such); the
  // visible range moved as the user moves it, with its event.
  template <class T, class Value>
  HRESULT Read(const char* member, std::initializer_list<stockchart::LogArg> args, T* out, Value value);
  // A change of the chart, then a repaint; Checked's change answers a
  // status, and one that failed changed nothing and is the caller's error.
  template <class Change>
  HRESULT Write(const char* member, std::initializer_list<stockchart::LogArg> args, Change change);
  template <class Change>
  HRESULT Checked(const char* member, std::initializer_list<stockchart::LogArg> args, Change change);
  template <class T, class Value>
  HRESULT ReadSeries(const char* member, BSTR name, T* out, Value value);
  template <class Change>
  HRESULT ChangeSeries(const char* member, BSTR name, std::initializer_list<stockchart::LogArg> args, Change change);
  template <class Move>
  HRESULT MoveRange(const char* member, LONG records, DISPID event, Move move);
  // Mouse and keys (control_input.cpp).
  void OnButton(UINT message, POINT at, WPARAM keys);
  void OnMouseMove(POINT at, WPARAM keys);
  void OnKey(UINT message, WPARAM key);
  void Finish(const stockchart::ToolResult& done);

  stockchart::ChartModel m_model;
  stockchart::IndicatorCache m_indicators;
  stockchart::MouseTools m_tools;
  stockchart::CallLog m_log;
  stockchart::EventsPoint m_events;
  HWND m_hwnd = nullptr;
  bool m_noScreenUpdates = false;
  bool m_bulk = false;  // between AppendValuesStart and AppendValuesStop
  // An insert in progress (InsertValuesStart to InsertValuesStop).
  struct PendingInsert {
    bool open = false;
    std::string symbol;
    bool ticks = false;
    std::vector<stockchart::InsertRecord> records;
  } m_insert;
  POINT m_cursor{-1, -1};  // the mouse in the window, (-1, -1) outside
  POINT m_pressAt{0, 0};   // where the left button went down
  std::string m_selected;  // the series or line a click picked
  std::string m_dragSeries;  // the series the left button holds
  stockchart::IndicatorDialog m_dialog{
      [this](const std::string& series, const std::optional<std::vector<double>>& params) {
        IndicatorAnswered(series, params);
      }};
};

#undef SCX_DECLARE_PROPERTY
#undef SCX_DECLARE_INDEXED
