// The order-entry control ZorSmOE (an outside component of the suite,
// served by platform/zorsmoe): its dispatch and event interfaces with the
// dispatch ids its containers bind, its class, and the record a container
// hands it while it is made. Dispatch ids are the component's.
#pragma once
#include "com/dispdesc.h"
#include "win/window.h"

ZOR_DEFINE_GUID(CLSID_ZorSmOE, "E25A9E2A-F353-446E-B308-179E3670FCE9");

constexpr DISPID DISPID_ZorSmOE_Account = 100;
constexpr DISPID DISPID_ZorSmOE_Symbol = 102;
constexpr DISPID DISPID_ZorSmOE_Template = 103;
constexpr DISPID DISPID_ZorSmOE_Price = 105;
constexpr DISPID DISPID_ZorSmOE_SuggestedClientHeight = 109;

// A dispatch interface: its members are reached through Invoke; the vtable
// form is for the control's own code.
struct _DZorSmOE : IDispatch {
  virtual HRESULT get_Account(IDispatch** account) = 0;
  virtual HRESULT put_Account(IDispatch* account) = 0;
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;
  virtual HRESULT put_Symbol(BSTR symbol) = 0;
  virtual HRESULT get_Template(LONG* value) = 0;
  virtual HRESULT put_Template(LONG value) = 0;
  virtual HRESULT get_Price(double* price) = 0;
  virtual HRESULT put_Price(double price) = 0;
  virtual HRESULT get_SuggestedClientHeight(LONG* height) = 0;
};
ZOR_DEFINE_IID(_DZorSmOE, "5BF48205-9F90-4F49-A82D-DEB9D201041B");
inline constexpr ZorDispMember kDisp_DZorSmOERows[] = {
    ZOR_DISP_GET(_DZorSmOE, DISPID_ZorSmOE_Account, Account, VT_DISPATCH),
    ZOR_DISP_PUT(_DZorSmOE, DISPID_ZorSmOE_Account, Account, VT_DISPATCH),
    ZOR_DISP_GET(_DZorSmOE, DISPID_ZorSmOE_Symbol, Symbol, VT_BSTR),
    ZOR_DISP_PUT(_DZorSmOE, DISPID_ZorSmOE_Symbol, Symbol, VT_BSTR),
    ZOR_DISP_GET(_DZorSmOE, DISPID_ZorSmOE_Template, Template, VT_I4),
    ZOR_DISP_PUT(_DZorSmOE, DISPID_ZorSmOE_Template, Template, VT_I4),
    ZOR_DISP_GET(_DZorSmOE, DISPID_ZorSmOE_Price, Price, VT_R8),
    ZOR_DISP_PUT(_DZorSmOE, DISPID_ZorSmOE_Price, Price, VT_R8),
    ZOR_DISP_GET(_DZorSmOE, DISPID_ZorSmOE_SuggestedClientHeight, SuggestedClientHeight, VT_I4),
};
ZOR_DISP_INTERFACE(_DZorSmOE, kDisp_DZorSmOERows);

ZOR_DEFINE_GUID(DIID__DZorSmOEEvents, "8FCF1925-5856-45F4-B74E-89C6518D4A8D");
constexpr DISPID DISPID_ZorSmOE_OnAccountChanged = 0x12C;              // (IDispatch* account)
constexpr DISPID DISPID_ZorSmOE_OnTemplateChanged = 0x12E;             // (long template)
constexpr DISPID DISPID_ZorSmOE_OnSuggestedClientSizeChanged = 0x130;  // (long width, long height)
constexpr DISPID DISPID_ZorSmOE_OnTabbingOut = 0x131;                  // (VARIANT_BOOL* handled)
inline constexpr ZorDispMember kDisp_DZorSmOEEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_ZorSmOE_OnAccountChanged, OnAccountChanged, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_ZorSmOE_OnTemplateChanged, OnTemplateChanged, VT_I4),
    ZOR_DISP_EVENT(DISPID_ZorSmOE_OnSuggestedClientSizeChanged, OnSuggestedClientSizeChanged, VT_I4, VT_I4),
    ZOR_DISP_EVENT(DISPID_ZorSmOE_OnTabbingOut, OnTabbingOut, VT_BOOL | VT_BYREF),
};
inline constexpr ZorDispInterface kDisp_DZorSmOEEvents =
    ZorDispDescribe(DIID__DZorSmOEEvents, kDisp_DZorSmOEEventsRows);

// What a container hands the control while it is made: the record's
// address in the window property below of the window the control is made
// in, or of a window above it (the nearest wins). The control reads it
// once, as its window is made, and keeps nothing of it:
// - lLabelHeight: the height in pixels of the line of captions above the
//   ticket's fields (the suite's containers give 16; 0 or less: 16);
// - lTemplate: the template the control starts with (-1: its own, 0).
struct OE_INIT_INFO {
  LONG lLabelHeight;
  LONG lTemplate;
};
inline constexpr const char* kZorOeInitInfoProp = "PROP_ZOR_OE_INIT_INFO";

inline BOOL SetOeInitInfo(HWND window, OE_INIT_INFO* info) { return SetProp(window, kZorOeInitInfoProp, info); }
// Whether the window had the record to remove.
inline BOOL RemoveOeInitInfo(HWND window) { return RemoveProp(window, kZorOeInitInfoProp) != nullptr; }
