// COleControl: the control side of an ActiveX control, in MFC's shape. It is
// the control's window (a child of the window its container gives at
// DoVerb) and serves the OLE control interfaces on it; its container's
// client site answers the ambient properties; its events go to the sinks
// advised on its one event interface (the container is the usual one); its
// properties are kept in the container's property bags (DoPropExchange).
// IUnknown comes from the final COM class (CComObject of a class that lists
// these interfaces in its COM map). Apartment-threaded: everything on the
// thread that made it.
#pragma once
#include <string>
#include <vector>

#include "com/atlptr.h"
#include "com/ocidl.h"
#include "com/persist.h"
#include "mfc/propexchange.h"
#include "ui/olectl.h"
#include "ui/afxwin.h"

class ZOR_PLATFORM_API COleControl : public CWnd,
                                     public IOleObject,
                                     public IOleInPlaceObject,
                                     public IOleInPlaceActiveObject,
                                     public IOleControl,
                                     public IConnectionPointContainer,
                                     public IPersistPropertyBag {
 public:
  COleControl();
  ~COleControl() override;
  using CWnd::GetWindow;

  // The control's own IUnknown (its final class's).
  IUnknown* GetControllingUnknown() { return static_cast<IOleObject*>(this); }

  // IOleObject
  HRESULT SetClientSite(IOleClientSite* site) override;
  HRESULT GetClientSite(IOleClientSite** site) override;
  HRESULT Close(DWORD saveOption) override;
  HRESULT DoVerb(LONG verb, MSG* msg, IOleClientSite* site, LONG index, HWND parent, const RECT* rect) override;
  HRESULT GetMiscStatus(DWORD aspect, DWORD* status) override;
  // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
  HRESULT GetWindow(HWND* hwnd) override;
  HRESULT InPlaceDeactivate() override;
  HRESULT SetObjectRects(const RECT* position, const RECT* clip) override;
  HRESULT TranslateAccelerator(MSG* msg) override;
  // IOleControl
  HRESULT OnAmbientPropertyChange(DISPID dispid) override;
  HRESULT FreezeEvents(BOOL freeze) override;
  // IConnectionPointContainer: the one point of the event interface.
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;
  // IPersistPropertyBag: the properties DoPropExchange exchanges. Load
  // fails with the exchange's error (STG_E_OLDDLL for properties of a newer
  // version); what loaded before the failure stays. The control's class id
  // is the derived class's to give (E_NOTIMPL here).
  HRESULT GetClassID(CLSID* pClassID) override;
  HRESULT InitNew() override;
  HRESULT Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) override;
  HRESULT Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) override;

  // Exchanges the control's persistent properties, in the exchange's
  // direction; this one the stock ones (the caption). A derived control
  // exchanges its version first (ExchangeVersion), then calls its base.
  virtual void DoPropExchange(CPropExchange* px);
  // The properties as a new control has them: DoPropExchange over nothing saved.
  virtual void OnResetState();

  // Ambient properties from the client site; FALSE when it has no answer.
  BOOL GetAmbientProperty(DISPID dispid, VARIANT* value);
  // TRUE unless the container says it is in design mode.
  BOOL AmbientUserMode();
  OLE_COLOR AmbientBackColor();
  OLE_COLOR AmbientForeColor();
  std::string AmbientDisplayName();

  // Fires an event to every sink (not while frozen). args first first;
  // an [in, out] argument is VT_BYREF and reads back what a sink wrote.
  void FireEvent(DISPID dispid, VARIANT* args = nullptr, UINT count = 0);
  void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
  BOOL IsModified() const { return m_bModified; }
  // The stock caption property (DISPID_CAPTION).
  const std::string& InternalGetText() const { return m_strText; }
  void SetText(const std::string& text);
  IOleClientSite* GetClientSite() const { return m_pClientSite; }

  // A keyboard message for the control's own window (CWnd's walk).
  BOOL PreTranslateMessage(MSG* msg) override;
  // What a container or host hands the control: the message offered to the
  // PreTranslateMessage of its window's CWnd and its parents' up to the
  // control's window, innermost first; TRUE when one took it.
  BOOL PreTranslateInControl(MSG* msg);

 protected:
  // The Properties verb: the property frame over this control, owned by
  // `owner` (else the control window's parent), with the pages its
  // ISpecifyPropertyPages names; returns when the frame ends.
  virtual HRESULT OnProperties(HWND owner);
  // The IID of the control's event interface (set by the derived constructor).
  void SetEventsIID(const IID& iid) { m_eventsIID = iid; }
  // What the control draws itself; the default fills with the ambient back colour.
  virtual void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid);
  virtual void OnSetFocus(CWnd* old);
  virtual void OnAmbientChanged(DISPID dispid);
  virtual DWORD GetMiscStatusBits() const { return 0; }
  // The control's version `ver` through the exchange (CPropExchange::ExchangeVersion);
  // FALSE when the exchange is to stop (a refused version).
  BOOL ExchangeVersion(CPropExchange* px, DWORD ver, BOOL bConvert = TRUE);
  // The version the properties loaded last were saved with (0 before any load).
  DWORD GetVersionLoaded() const { return m_dwVersionLoaded; }
  // The window is made (DoVerb) and about to go; the derived class makes its children in OnCreate.
  void OnPaint() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  class EventsPoint;
  IOleClientSite* m_pClientSite = nullptr;  // one reference while set
  EventsPoint* m_pEvents;
  IID m_eventsIID{};
  int m_nFreeze = 0;
  BOOL m_bModified = FALSE;
  std::string m_strText;
  DWORD m_dwVersionLoaded = 0;
};
