// The OLE control interfaces between a control and its container, as far
// as our controls and container use them: the container's client site
// (whose IDispatch answers the ambient properties), in-place activation into
// a window the container gives, the control's window, its keyboard
// translation and the ambient-change notice. Apartment-threaded: every call
// on the thread that made the control.
#pragma once
#include "com/dispatch.h"
#include "ui/geometry.h"
#include "win/message.h"
#include "win/wintypes.h"

using OLE_COLOR = DWORD;

// Ambient properties (the client site's IDispatch).
constexpr DISPID DISPID_AMBIENT_BACKCOLOR = -701;
constexpr DISPID DISPID_AMBIENT_DISPLAYNAME = -702;
constexpr DISPID DISPID_AMBIENT_FONT = -703;
constexpr DISPID DISPID_AMBIENT_FORECOLOR = -704;
constexpr DISPID DISPID_AMBIENT_LOCALEID = -705;
constexpr DISPID DISPID_AMBIENT_MESSAGEREFLECT = -706;
constexpr DISPID DISPID_AMBIENT_USERMODE = -709;
constexpr DISPID DISPID_AMBIENT_UIDEAD = -710;
constexpr DISPID DISPID_AMBIENT_SUPPORTSMNEMONICS = -714;
// The stock caption property of a control.
constexpr DISPID DISPID_CAPTION = -518;

// Verbs of DoVerb.
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;
constexpr LONG OLEIVERB_UIACTIVATE = -4;
// Opens the property frame with the object's property pages.
constexpr LONG OLEIVERB_PROPERTIES = -7;

// Misc status bits a control registers (MiscStatus).
constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1;
constexpr DWORD OLEMISC_CANTLINKINSIDE = 0x10;
constexpr DWORD OLEMISC_INSIDEOUT = 0x80;
constexpr DWORD OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
constexpr DWORD OLEMISC_SETCLIENTSITEFIRST = 0x20000;

// The container's side of one control.
struct IOleClientSite : IUnknown {
  // The control's window changed size of its own (a suggested size).
  virtual HRESULT RequestNewObjectLayout() = 0;

 protected:
  ~IOleClientSite() = default;
};
ZOR_DEFINE_IID(IOleClientSite, "00000118-0000-0000-C000-000000000046");

struct IOleObject : IUnknown {
  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
  // Ends the control: its window goes, the site is let go.
  virtual HRESULT Close(DWORD saveOption) = 0;
  // OLEIVERB_INPLACEACTIVATE / SHOW: the control makes its window as a
  // child of `parent` at `rect` (parent's client coordinates).
  virtual HRESULT DoVerb(LONG verb, MSG* msg, IOleClientSite* site, LONG index, HWND parent, const RECT* rect) = 0;
  virtual HRESULT GetMiscStatus(DWORD aspect, DWORD* status) = 0;

 protected:
  ~IOleObject() = default;
};
ZOR_DEFINE_IID(IOleObject, "00000112-0000-0000-C000-000000000046");

struct IOleWindow : IUnknown {
  virtual HRESULT GetWindow(HWND* hwnd) = 0;

 protected:
  ~IOleWindow() = default;
};
ZOR_DEFINE_IID(IOleWindow, "00000114-0000-0000-C000-000000000046");

struct IOleInPlaceObject : IOleWindow {
  virtual HRESULT InPlaceDeactivate() = 0;
  // The control's window moves to `position` (parent's client coordinates).
  virtual HRESULT SetObjectRects(const RECT* position, const RECT* clip) = 0;

 protected:
  ~IOleInPlaceObject() = default;
};
ZOR_DEFINE_IID(IOleInPlaceObject, "00000113-0000-0000-C000-000000000046");

struct IOleInPlaceActiveObject : IOleWindow {
  // S_OK when the control took the keyboard message, S_FALSE otherwise.
  virtual HRESULT TranslateAccelerator(MSG* msg) = 0;

 protected:
  ~IOleInPlaceActiveObject() = default;
};
ZOR_DEFINE_IID(IOleInPlaceActiveObject, "00000117-0000-0000-C000-000000000046");

struct IOleControl : IUnknown {
  // An ambient property changed (DISPID_UNKNOWN: several or unknown).
  virtual HRESULT OnAmbientPropertyChange(DISPID dispid) = 0;
  // While frozen (count > 0) the control fires no events.
  virtual HRESULT FreezeEvents(BOOL freeze) = 0;

 protected:
  ~IOleControl() = default;
};
ZOR_DEFINE_IID(IOleControl, "B196B288-BAB4-101A-B69C-00AA00341D07");

// The property pages a control names.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;  // CoTaskMemAlloc'ed; the caller frees it
};
struct ISpecifyPropertyPages : IUnknown {
  virtual HRESULT GetPages(CAUUID* pages) = 0;

 protected:
  ~ISpecifyPropertyPages() = default;
};
ZOR_DEFINE_IID(ISpecifyPropertyPages, "B196B28B-BAB4-101A-B69C-00AA00341D07");
