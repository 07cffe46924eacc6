// CAxHost: our control container. It makes an ActiveX control by class id
// ("{...}") or ProgID, gives it a window (a host window of its own, a child
// of the caller's, which the control fills), answers the control's ambient
// properties through its client site, and hands each event the control
// fires to the caller's handler. A control that keeps properties is loaded
// from a property bag before its window is made (or starts new), and saves
// them into one on request. Keyboard messages reach the control's
// windows' PreTranslateMessage through the window layer's input paths; a
// host with a message loop of its own hands them on with
// TranslateAccelerator. Owner thread only: the thread that made the host, as the control's.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "com/atlptr.h"
#include "com/atlvariant.h"
#include "com/persist.h"
#include "ui/olectl.h"
#include "ui/wnd.h"

class ZOR_PLATFORM_API CAxHost {
 public:
  // An event of the control: its dispatch id and arguments, first first
  // (an [in, out] argument is VT_BYREF; what the handler writes goes back).
  using EventHandler = std::function<void(DISPID dispid, VARIANT* args, UINT count)>;

  CAxHost();
  ~CAxHost();  // closes the control
  CAxHost(const CAxHost&) = delete;
  CAxHost& operator=(const CAxHost&) = delete;

  // Sets an ambient property (before CreateControl, or after: the control is told).
  void SetAmbientProperty(DISPID dispid, const VARIANT& value);
  // The answer the site gives; FALSE for a property it does not answer.
  BOOL GetAmbientProperty(DISPID dispid, VARIANT* value) const;
  void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }

  // Makes the control, in a host window at `rect` of `parent`, and
  // advises the events of its connection point. An error names what failed
  // (REGDB_E_CLASSNOTREG for an unknown name); nothing is left then. The
  // host window has the control id and the style given. With `saved`, a
  // control that keeps properties loads them from it before its window is
  // made (a load it refuses fails the creation with its error); without,
  // it starts new.
  HRESULT CreateControl(const std::string& clsidOrProgId, HWND parent, const RECT& rect, UINT id = 0,
                        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, IPropertyBag* saved = nullptr);
  // The control's properties into the bag; E_NOINTERFACE for a control that keeps none.
  HRESULT SaveProperties(IPropertyBag* bag);
  // Closes the control and destroys the host window.
  void Destroy();

  IUnknown* GetControlUnknown() const { return m_spControl; }
  // The control's IDispatch (null without one); no reference added.
  IDispatch* GetControlDispatch() const { return m_spDispatch; }
  HWND GetHostWindow() const { return m_hwndHost; }
  HWND GetControlWindow() const;
  const IID& GetEventsIID() const { return m_eventsIID; }
  // The control's misc status bits (0 when it gives none).
  DWORD GetMiscStatus() const;
  // Moves the host window (and with it the control).
  void Move(const RECT& rect);
  // The control's translation of a keyboard message: TRUE when it took it.
  BOOL TranslateAccelerator(MSG* msg);
  // How often the control asked for a new layout (RequestNewObjectLayout).
  int LayoutRequests() const { return m_layoutRequests; }

 private:
  class Site;
  class Sink;
  friend class Site;
  friend class Sink;
  static LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnEvent(DISPID dispid, DISPPARAMS* params);

  std::map<DISPID, CComVariant> m_ambient;
  EventHandler m_handler;
  CComPtr<IUnknown> m_spControl;
  CComPtr<IDispatch> m_spDispatch;
  Site* m_pSite = nullptr;  // one reference
  Sink* m_pSink = nullptr;  // one reference
  IID m_eventsIID{};
  DWORD m_cookie = 0;
  HWND m_hwndHost = nullptr;
  int m_layoutRequests = 0;
};
