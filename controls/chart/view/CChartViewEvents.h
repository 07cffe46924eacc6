// CChartViewEvents: the chart view's sink of the charting control's events
// (sink id 269, the control's id). Each event becomes a chart event of the
// document with the view as sender, or a call on the frame's toolbar
// manager: the left button pans the chart (the view's drag), keys zoom, the control's zoom and scroll, enumerations, the
// indicator dialog, drawn lines, selected, moved and deleted series and
// right clicks. Advised while the view has the control; the chart's UI
// thread (the control fires on it).
#pragma once
#include "CChartEventInfo.h"
#include "com/atlsink.h"
#include "idl/stockchartx.h"

class CChartView;

// TRUE while the key is down (GetKeyState's sign).
BOOL IsKeyPressed(int vk);

class CChartViewEvents : public IDispEventSimpleImpl<269, CChartViewEvents, &DIID__DStockChartXEvents> {
 public:
  explicit CChartViewEvents(CChartView* view) : m_pView(view) {}

  void OnEventLButtonDown();
  void OnEventLButtonUp();
  void OnEventMouseMove(LONG buttons, LONG x, LONG y);
  void OnEventMouseLeave();
  void OnEventKeyDown(SHORT key, SHORT shift);
  void OnEventKeyUp(SHORT key, SHORT repeat, SHORT modifiers);
  void OnEventScroll();
  void OnEventZoom();
  void OnEventClick();
  void OnEventEnumPriceStyle(BSTR name, LONG type) { Named(ChartEventKinds::evtEnumPriceStyle, name, type); }
  void OnEventEnumIndicator(BSTR name, LONG type) { Named(ChartEventKinds::evtEnumIndicator, name, type); }
  void OnEventSeriesMoved(BSTR name, LONG from, LONG to);
  void OnEventDeleteSeries(BSTR name) { Named(ChartEventKinds::evtDeleteSeries, name); }
  void OnEventItemRightClick(LONG type, BSTR name, LONG, LONG);
  void OnEventRButtonUp();
  void OnEventEnumSeries(BSTR name, LONG panel, LONG type);
  void OnEventDialogCancel() { Send(CChartEventInfo(ChartEventKinds::evtIndicatorDlgCanceled, m_pView)); }
  void OnEventDialogShown() { Send(CChartEventInfo(ChartEventKinds::evtIndicatorDlgShown, m_pView)); }
  void OnEventDialogHidden() { Send(CChartEventInfo(ChartEventKinds::evtIndicatorDlgHidden, m_pView)); }
  void OnEventEnumPanelObject(BSTR name, LONG type) { Named(ChartEventKinds::evtEnumPanelObject, name, type); }
  void OnEventTrendLineDrawn(BSTR name, LONG, LONG, LONG, LONG) { Named(ChartEventKinds::evtLineTrendDrawn, name); }
  void OnEventHorizLineDrawn(BSTR name, LONG, double) { Named(ChartEventKinds::evtLineHorizDrawn, name); }
  void OnEventSpeedLineDrawn(BSTR name) { Named(ChartEventKinds::evtLineSpeedDrawn, name); }
  void OnEventGannLineDrawn(BSTR name) { Named(ChartEventKinds::evtLineGannDrawn, name); }
  void OnEventSeriesSelected(BSTR name) { Named(ChartEventKinds::evtSeriesSelected, name); }

  BEGIN_SINK_MAP(CChartViewEvents)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_LButtonDown, OnEventLButtonDown)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_LButtonUp, OnEventLButtonUp)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_MouseMove, OnEventMouseMove)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_MouseLeave, OnEventMouseLeave)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_KeyDown, OnEventKeyDown)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_KeyUp, OnEventKeyUp)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_Scroll, OnEventScroll)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_Zoom, OnEventZoom)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_Click, OnEventClick)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_EnumPriceStyle, OnEventEnumPriceStyle)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_EnumIndicator, OnEventEnumIndicator)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_SeriesMoved, OnEventSeriesMoved)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_DeleteSeries, OnEventDeleteSeries)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_ItemRightClick, OnEventItemRightClick)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_RButtonUp, OnEventRButtonUp)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_EnumSeries, OnEventEnumSeries)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_DialogCancel, OnEventDialogCancel)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_DialogShown, OnEventDialogShown)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_DialogHidden, OnEventDialogHidden)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_EnumPanelObject, OnEventEnumPanelObject)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_TrendLineDrawn, OnEventTrendLineDrawn)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_HorizLineDrawn, OnEventHorizLineDrawn)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_SpeedLineDrawn, OnEventSpeedLineDrawn)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_GannLineDrawn, OnEventGannLineDrawn)
  SINK_ENTRY_DESC(269, kDisp_DStockChartXEvents, DISPID_SCX_SeriesSelected, OnEventSeriesSelected)
  END_SINK_MAP()

 private:
  void Send(const CChartEventInfo& info);
  void Named(ChartEventKinds::CHARTEVENT kind, BSTR name, LONG type = 0);

  CChartView* m_pView;
};
