// The forex board control of the controls module's type library: its
// dispatch and event interfaces, its class and its property page. Dispatch
// ids are the library's.
#pragma once
#include "com/dispdesc.h"

// Declares the forex board control for both sides of COM automation: the ids clients bind to, the
// interface the control implements and the events it fires. A call enters through Invoke with a
// dispatch id, is matched to a row of the member table and lands on the virtual method that the
// row names. Events go the other way, from the control to a sink, and are described by a table of
// their own. An id, its method signature and its row must therefore change together.
ZOR_DEFINE_GUID(CLSID_ZorFX, "E606A1C9-7B8B-4D56-B408-95F04F2FD3F6");
ZOR_DEFINE_GUID(CLSID_ZorFXPropPage, "9B61388E-4CA4-40D5-B5BD-282E18625E4F");

// The standard OLE DISPID_CAPTION value, so containers that know the stock caption property find
// it here; stock ids are negative and the control's own are positive.
constexpr DISPID DISPID_ZorFX_Caption = -518;
// Compiled clients may hold these numbers rather than the names, so an id in use must keep its
// value. Gaps are harmless, duplicates between members are not.
constexpr DISPID DISPID_ZorFX_Account = 0x64;
constexpr DISPID DISPID_ZorFX_AccountSemiDelimited = 0x65;
constexpr DISPID DISPID_ZorFX_Symbol = 0x66;
constexpr DISPID DISPID_ZorFX_OETemplate = 0x68;
constexpr DISPID DISPID_ZorFX_CaptionBarVisible = 0x6f;
constexpr DISPID DISPID_ZorFX_CaptionFormat = 0x70;
constexpr DISPID DISPID_ZorFX_FXBoard = 0x78;
constexpr DISPID DISPID_ZorFX_EmbeddedOE = 0x7b;
constexpr DISPID DISPID_ZorFX_AddSymbol = 0xca;
constexpr DISPID DISPID_ZorFX_RemoveSymbol = 0xcb;
constexpr DISPID DISPID_ZorFX_SetDefaultFXBoard = 0xcc;
constexpr DISPID DISPID_ZorFX_RenameFXBoard = 0xcd;
constexpr DISPID DISPID_ZorFX_GetLoadedSymbols = 0xd2;

// A dispatch interface: its members are reached through Invoke; the vtable
// form is for the control's own code.
struct _DZorFX : IDispatch {
  virtual HRESULT get_Caption(BSTR* caption) = 0;
  virtual HRESULT put_Caption(BSTR caption) = 0;
  // By COM rules the caller releases the interface it receives here, and frees the strings from
  // the BSTR getters with SysFreeString.
  virtual HRESULT get_Account(IDispatch** account) = 0;
  virtual HRESULT put_Account(IDispatch* account) = 0;
  virtual HRESULT get_AccountSemiDelimited(BSTR* key) = 0;
  // The caller keeps ownership of a string passed in, so an implementation that stores it needs
  // its own copy.
  virtual HRESULT put_AccountSemiDelimited(BSTR key) = 0;
  virtual HRESULT get_CaptionFormat(BSTR* format) = 0;
  virtual HRESULT put_CaptionFormat(BSTR format) = 0;
  // VARIANT_TRUE is -1, not 1, so compare with VARIANT_FALSE instead of testing for 1.
  virtual HRESULT get_CaptionBarVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_CaptionBarVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT get_FXBoard(BSTR* name) = 0;
  virtual HRESULT put_FXBoard(BSTR name) = 0;
  virtual HRESULT get_Symbol(BSTR* symbol) = 0;
  virtual HRESULT put_Symbol(BSTR symbol) = 0;  // refused: read-only
  virtual HRESULT get_OETemplate(LONG* value) = 0;
  virtual HRESULT put_OETemplate(LONG value) = 0;
  virtual HRESULT get_EmbeddedOE(IDispatch** oe) = 0;
  virtual HRESULT put_EmbeddedOE(IDispatch* oe) = 0;  // refused: read-only
  virtual HRESULT AddSymbol(BSTR symbol) = 0;
  virtual HRESULT RemoveSymbol(BSTR symbol) = 0;
  virtual HRESULT SetDefaultFXBoard() = 0;
  virtual HRESULT RenameFXBoard(BSTR name) = 0;
  virtual HRESULT GetLoadedSymbols(BSTR* symbols) = 0;
};
ZOR_DEFINE_IID(_DZorFX, "5F1F9F22-FFA7-437E-8BD9-E19006C26E7E");
// A property's get and put rows share one id and are told apart by the kind of call. In method
// rows the first type is the result and the rest are arguments: AddSymbol returns nothing
// (VT_EMPTY) and takes one VT_BSTR, while GetLoadedSymbols returns a VT_BSTR and takes none.
// Symbol and EmbeddedOE have put rows too, so a write reaches the method that refuses it.
inline constexpr ZorDispMember kDisp_DZorFXRows[] = {
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_Caption, Caption, VT_BSTR),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_Caption, Caption, VT_BSTR),
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_Account, Account, VT_DISPATCH),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_Account, Account, VT_DISPATCH),
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_AccountSemiDelimited, AccountSemiDelimited, VT_BSTR),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_AccountSemiDelimited, AccountSemiDelimited, VT_BSTR),
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_CaptionFormat, CaptionFormat, VT_BSTR),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_CaptionFormat, CaptionFormat, VT_BSTR),
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_CaptionBarVisible, CaptionBarVisible, VT_BOOL),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_CaptionBarVisible, CaptionBarVisible, VT_BOOL),
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_FXBoard, FXBoard, VT_BSTR),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_FXBoard, FXBoard, VT_BSTR),
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_Symbol, Symbol, VT_BSTR),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_Symbol, Symbol, VT_BSTR),
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_OETemplate, OETemplate, VT_I4),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_OETemplate, OETemplate, VT_I4),
    ZOR_DISP_GET(_DZorFX, DISPID_ZorFX_EmbeddedOE, EmbeddedOE, VT_DISPATCH),
    ZOR_DISP_PUT(_DZorFX, DISPID_ZorFX_EmbeddedOE, EmbeddedOE, VT_DISPATCH),
    ZOR_DISP_METHOD(_DZorFX, DISPID_ZorFX_AddSymbol, AddSymbol, VT_EMPTY, VT_BSTR),
    ZOR_DISP_METHOD(_DZorFX, DISPID_ZorFX_RemoveSymbol, RemoveSymbol, VT_EMPTY, VT_BSTR),
    ZOR_DISP_METHOD(_DZorFX, DISPID_ZorFX_SetDefaultFXBoard, SetDefaultFXBoard, VT_EMPTY),
    ZOR_DISP_METHOD(_DZorFX, DISPID_ZorFX_RenameFXBoard, RenameFXBoard, VT_EMPTY, VT_BSTR),
    ZOR_DISP_METHOD(_DZorFX, DISPID_ZorFX_GetLoadedSymbols, GetLoadedSymbols, VT_BSTR),
};
ZOR_DISP_INTERFACE(_DZorFX, kDisp_DZorFXRows);

// The events have an id but no C++ interface: a sink receives them through its own
// IDispatch::Invoke.
ZOR_DEFINE_GUID(DIID__DZorFXEvents, "3380E3A8-C712-4021-A604-8E1105DB11F8");
constexpr DISPID DISPID_ZorFX_OnAccountChanged = 0x12c;              // (IDispatch* account)
constexpr DISPID DISPID_ZorFX_OnOETemplateChanged = 0x12f;           // (long template)
constexpr DISPID DISPID_ZorFX_OnManualSymbolFocusChanged = 0x139;    // (BSTR symbol)
constexpr DISPID DISPID_ZorFX_OnFXBoardChanged = 0x13a;              // (BSTR name)
// With no method to name, these rows hold just id, name and argument types, which must match what
// is fired.
inline constexpr ZorDispMember kDisp_DZorFXEventsRows[] = {
    ZOR_DISP_EVENT(DISPID_ZorFX_OnAccountChanged, OnAccountChanged, VT_DISPATCH),
    ZOR_DISP_EVENT(DISPID_ZorFX_OnOETemplateChanged, OnOETemplateChanged, VT_I4),
    ZOR_DISP_EVENT(DISPID_ZorFX_OnManualSymbolFocusChanged, OnManualSymbolFocusChanged, VT_BSTR),
    ZOR_DISP_EVENT(DISPID_ZorFX_OnFXBoardChanged, OnFXBoardChanged, VT_BSTR),
};
inline constexpr ZorDispInterface kDisp_DZorFXEvents = ZorDispDescribe(DIID__DZorFXEvents, kDisp_DZorFXEventsRows);
