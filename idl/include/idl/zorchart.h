// The chart control of the controls module's type library: its dispatch and
// event interfaces, its class and its property page. Dispatch ids are the
// library's.
#pragma once
#include "com/dispdesc.h"

// Describes a chart control to late-bound callers through five properties, four of them text and
// one a VARIANT_BOOL, and two events that each carry a single string. A call arrives with a
// dispatch id, the row table ties that id to a get_ or put_ member and its VARTYPE, and the
// control's own code can call the same member directly. Ids, vtable members and rows therefore
// have to change together.
ZOR_DEFINE_GUID(CLSID_ZorChart, "DBA47A11-2B7B-439E-8FE9-D44E2A92C96D");
ZOR_DEFINE_GUID(CLSID_ZorChartPropPage, "BB477B21-095C-405E-AE4B-F6761C5C2148");

constexpr DISPID DISPID_ZorChart_Caption = -518;
constexpr DISPID DISPID_ZorChart_Symbol = 0x66;
constexpr DISPID DISPID_ZorChart_CaptionFormat = 0x70;
// Ids count per interface, not per library: 0x6f and 0x70 also number the same two caption
// properties in _DZorBalances, while Symbol's 0x66 has no counterpart there.
constexpr DISPID DISPID_ZorChart_CaptionBarVisible = 0x6f;
constexpr DISPID DISPID_ZorChart_ChartTemplate = 0x86;

// A dispatch interface: its members are reached through Invoke; the vtable
// form is for the control's own code.
struct _DZorChart : IDispatch {
  virtual HRESULT get_Caption(BSTR* caption) = 0;
  virtual HRESULT put_Caption(BSTR caption) = 0;
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;
  virtual HRESULT put_Symbol(BSTR symbol) = 0;
  virtual HRESULT get_CaptionFormat(BSTR* format) = 0;
  virtual HRESULT put_CaptionFormat(BSTR format) = 0;
  // VARIANT_BOOL is 16 bits wide with VARIANT_TRUE as -1, so a C++ true (1) stored here would fail
  // a comparison with VARIANT_TRUE.
  virtual HRESULT get_CaptionBarVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_CaptionBarVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT get_ChartTemplate(BSTR* name) = 0;
  virtual HRESULT put_ChartTemplate(BSTR name) = 0;
};
ZOR_DEFINE_IID(_DZorChart, "9A99C334-4081-4FD7-959F-71C509BF2966");
inline constexpr ZorDispMember kDisp_DZorChartRows[] = {
    ZOR_DISP_GET(_DZorChart, DISPID_ZorChart_Caption, Caption, VT_BSTR),
    ZOR_DISP_PUT(_DZorChart, DISPID_ZorChart_Caption, Caption, VT_BSTR),
    ZOR_DISP_GET(_DZorChart, DISPID_ZorChart_Symbol, Symbol, VT_BSTR),
    ZOR_DISP_PUT(_DZorChart, DISPID_ZorChart_Symbol, Symbol, VT_BSTR),
    ZOR_DISP_GET(_DZorChart, DISPID_ZorChart_CaptionFormat, CaptionFormat, VT_BSTR),
    ZOR_DISP_PUT(_DZorChart, DISPID_ZorChart_CaptionFormat, CaptionFormat, VT_BSTR),
    ZOR_DISP_GET(_DZorChart, DISPID_ZorChart_CaptionBarVisible, CaptionBarVisible, VT_BOOL),
    ZOR_DISP_PUT(_DZorChart, DISPID_ZorChart_CaptionBarVisible, CaptionBarVisible, VT_BOOL),
    ZOR_DISP_GET(_DZorChart, DISPID_ZorChart_ChartTemplate, ChartTemplate, VT_BSTR),
    ZOR_DISP_PUT(_DZorChart, DISPID_ZorChart_ChartTemplate, ChartTemplate, VT_BSTR),
};
ZOR_DISP_INTERFACE(_DZorChart, kDisp_DZorChartRows);

ZOR_DEFINE_GUID(DIID__DZorChartEvents, "873324B2-AD10-44C4-BA55-EF0E56771D14");
constexpr DISPID DISPID_ZorChart_OnSymbolChanged = 0x12d;    // (BSTR Symbol)
// _DZorChart has no property that returns the interval, so a client that needs it later has to
// keep this event's argument.
constexpr DISPID DISPID_ZorChart_OnIntervalChanged = 0x141;  // (BSTR Interval)
inline constexpr ZorDispMember kDisp_DZorChartEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_ZorChart_OnSymbolChanged, OnSymbolChanged, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_ZorChart_OnIntervalChanged, OnIntervalChanged, VT_BSTR),
};
inline constexpr ZorDispInterface kDisp_DZorChartEvents =
    ZorDispDescribe(DIID__DZorChartEvents, kDisp_DZorChartEventsRows);
