// The controls module's type library ("ZorQQ ActiveX Control module"): the
// quick-quote control's dispatch and event interfaces, its class and its
// property page, the module's AppID. Dispatch ids are the library's.
#pragma once
#include "com/dispdesc.h"

// Describes the quick-quote control to COM and to late-bound callers. Each property or method has
// a dispatch id, a slot in the dual-form interface and a row tying the two together, so a change
// to one has to be carried through all three. Events go the other way, from the control to its
// container's sink, and have only ids and rows.
ZOR_DEFINE_GUID(LIBID_ZORQQLib, "6E992502-1A5E-426A-80C3-8C4D3F8A13D5");
ZOR_DEFINE_GUID(APPID_ZorQQ, "F40DE3A5-4142-46B2-9463-0690D03FBA0A");

// The quick-quote control.
ZOR_DEFINE_GUID(CLSID_ZorQQ, "6ACC92A8-B209-43E7-A416-295086EAF899");
ZOR_DEFINE_GUID(CLSID_ZorQQPropPage, "602AC860-FE46-4E8F-8539-C557E8DFBF2F");

constexpr DISPID DISPID_ZorQQ_Symbol = 0x66;
constexpr DISPID DISPID_ZorQQ_SuggestedClientHeight = 0x6d;
constexpr DISPID DISPID_ZorQQ_CaptionFormat = 0x70;
constexpr DISPID DISPID_ZorQQ_CaptionBarVisible = 0x6f;
constexpr DISPID DISPID_ZorQQ_TabIn = 0xc9;
// The negative id is OLE's stock DISPID_CAPTION, so a container that knows only the standard ids
// can still reach the caption.
constexpr DISPID DISPID_ZorQQ_Caption = -518;

// A dispatch interface: its members are reached through Invoke; the vtable
// form is for the control's own code.
struct _DZorQQ : IDispatch {
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;
  virtual HRESULT put_Symbol(BSTR symbol) = 0;
  // Has no put counterpart: a container reads the height and learns of changes through
  // OnSuggestedClientHeightChanged.
  virtual HRESULT get_SuggestedClientHeight(LONG* height) = 0;
  virtual HRESULT get_CaptionFormat(BSTR* format) = 0;
  virtual HRESULT put_CaptionFormat(BSTR format) = 0;
  virtual HRESULT get_CaptionBarVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_CaptionBarVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT TabIn() = 0;
  virtual HRESULT get_Caption(BSTR* caption) = 0;
  virtual HRESULT put_Caption(BSTR caption) = 0;
};
ZOR_DEFINE_IID(_DZorQQ, "83F08C7B-9990-4C39-A78B-975A69E504D3");
// A property's get and put rows share one dispatch id, so the kind of access must tell them apart:
// 0x66 alone does not say whether Symbol is read or written.
inline constexpr ZorDispMember kDisp_DZorQQRows[] = {
    ZOR_DISP_GET(_DZorQQ, DISPID_ZorQQ_Symbol, Symbol, VT_BSTR),
    ZOR_DISP_PUT(_DZorQQ, DISPID_ZorQQ_Symbol, Symbol, VT_BSTR),
    ZOR_DISP_GET(_DZorQQ, DISPID_ZorQQ_SuggestedClientHeight, SuggestedClientHeight, VT_I4),
    ZOR_DISP_GET(_DZorQQ, DISPID_ZorQQ_CaptionFormat, CaptionFormat, VT_BSTR),
    ZOR_DISP_PUT(_DZorQQ, DISPID_ZorQQ_CaptionFormat, CaptionFormat, VT_BSTR),
    ZOR_DISP_GET(_DZorQQ, DISPID_ZorQQ_CaptionBarVisible, CaptionBarVisible, VT_BOOL),
    ZOR_DISP_PUT(_DZorQQ, DISPID_ZorQQ_CaptionBarVisible, CaptionBarVisible, VT_BOOL),
    ZOR_DISP_METHOD(_DZorQQ, DISPID_ZorQQ_TabIn, TabIn, VT_EMPTY),
    ZOR_DISP_GET(_DZorQQ, DISPID_ZorQQ_Caption, Caption, VT_BSTR),
    ZOR_DISP_PUT(_DZorQQ, DISPID_ZorQQ_Caption, Caption, VT_BSTR),
};
ZOR_DISP_INTERFACE(_DZorQQ, kDisp_DZorQQRows);

ZOR_DEFINE_GUID(DIID__DZorQQEvents, "3704365B-5FE7-485A-9CDE-A5DDECECE861");
constexpr DISPID DISPID_ZorQQ_OnSymbolChanged = 0x12d;
constexpr DISPID DISPID_ZorQQ_OnSuggestedClientHeightChanged = 0x132;
// ZorSmOE's event of this name has the same id, 0x131, but its size event is 0x130 with two
// arguments, against 0x132 with one here.
constexpr DISPID DISPID_ZorQQ_OnTabbingOut = 0x131;
// By-reference VT_BOOL lets the sink write an answer back through the argument; the other two
// events pass plain values.
inline constexpr ZorDispMember kDisp_DZorQQEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_ZorQQ_OnSymbolChanged, OnSymbolChanged, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_ZorQQ_OnSuggestedClientHeightChanged, OnSuggestedClientHeightChanged, VT_I4),
    ZOR_DISP_EVENT(DISPID_ZorQQ_OnTabbingOut, OnTabbingOut, VT_BOOL | VT_BYREF),
};
inline constexpr ZorDispInterface kDisp_DZorQQEvents = ZorDispDescribe(DIID__DZorQQEvents, kDisp_DZorQQEventsRows);
