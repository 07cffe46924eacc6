/*
 * Hosts one ActiveX control in a child window of its own. CreateControl makes the control, gives
 * it a Site to ask for ambient properties and a Sink to fire events at, loads its state and
 * activates it in place. Afterwards HostProc passes size and focus on to the control, and events
 * travel from Sink through OnEvent to m_handler. Site and Sink are reference counted and may
 * outlive the host, so Destroy cuts their back pointers before letting go.
 */
#include "axhost/CAxHost.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "com/atlconnect.h"
#include "com/bstr.h"
#include "com/objbase.h"
#include "com/registration.h"
#include "ui/cursor.h"

namespace {
constexpr const char* kHostClass = "ZorAxHostWindow";

// A braced name is read as a CLSID, anything else as a ProgID.
bool IsBraced(const std::string& name) { return !name.empty() && name.front() == '{'; }
}  // namespace

// The client site: the ambient properties through its IDispatch. It lives
// as long as the control holds it; Detach cuts it from its host first.
class CAxHost::Site final : public IOleClientSite, public IDispatch {
 public:
  // The count starts at 1 for the host's own reference, which Destroy releases.
  explicit Site(CAxHost* host) : m_host(host) {}
  void Detach() { m_host = nullptr; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    // Both bases carry an IUnknown, so IUnknown is always answered through the same one; COM
    // compares these pointers to tell whether two objects are the same.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite)
      *ppv = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IDispatch)
      *ppv = static_cast<IDispatch*>(this);
    else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT RequestNewObjectLayout() override {
    // The request is only counted; no layout happens here.
    if (m_host) ++m_host->m_layoutRequests;
    return S_OK;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    // Ambient properties are read-only to the control, so a call without the property-get flag is
    // refused.
    if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    VARIANT value;
    // A detached site answers as if it had no such property.
    if (!m_host || !m_host->GetAmbientProperty(dispid, &value)) return DISP_E_MEMBERNOTFOUND;
    if (result)
      *result = value;  // the caller owns it now
    else
      VariantClear(&value);
    return S_OK;
  }

 private:
  std::atomic<ULONG> m_refs{1};
  CAxHost* m_host;
};

// The events sink: answers the control's event interface and IDispatch.
class CAxHost::Sink final : public IDispatch {
 public:
  Sink(CAxHost* host, const IID& events) : m_host(host), m_events(events) {}
  void Detach() { m_host = nullptr; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    // An event dispinterface is called through IDispatch, so the same pointer serves for it; a
    // connection point typically asks for that interface in Advise.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == m_events) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // Once detached, events are accepted and dropped.
    if (m_host) m_host->OnEvent(dispid, params);
    return S_OK;
  }

 private:
  std::atomic<ULONG> m_refs{1};
  CAxHost* m_host;
  IID m_events;
};

CAxHost::CAxHost() {
  // What a container in user mode answers when the caller says nothing else.
  m_ambient[DISPID_AMBIENT_USERMODE] = CComVariant(true);
  m_ambient[DISPID_AMBIENT_UIDEAD] = CComVariant(false);
  m_ambient[DISPID_AMBIENT_MESSAGEREFLECT] = CComVariant(false);
  m_ambient[DISPID_AMBIENT_SUPPORTSMNEMONICS] = CComVariant(true);
  // System colours are read once, here. A later change reaches the control only through
  // SetAmbientProperty.
  m_ambient[DISPID_AMBIENT_BACKCOLOR] = CComVariant(static_cast<LONG>(GetSysColor(COLOR_BTNFACE)));
  m_ambient[DISPID_AMBIENT_FORECOLOR] = CComVariant(static_cast<LONG>(GetSysColor(COLOR_WINDOWTEXT)));
  m_ambient[DISPID_AMBIENT_LOCALEID] = CComVariant(static_cast<LONG>(0x0409));
  m_ambient[DISPID_AMBIENT_DISPLAYNAME] = CComVariant(L"");
}

CAxHost::~CAxHost() { Destroy(); }

void CAxHost::SetAmbientProperty(DISPID dispid, const VARIANT& value) {
  // Stored before the control is told, because it may read the new value back through Site::Invoke
  // during the notification. Before CreateControl the value is just kept.
  m_ambient[dispid] = CComVariant(value);
  if (!m_spControl) return;
  CComPtr<IOleControl> control;
  if (SUCCEEDED(m_spControl->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control.p))) && control)
    control->OnAmbientPropertyChange(dispid);
}

BOOL CAxHost::GetAmbientProperty(DISPID dispid, VARIANT* value) const {
  // Initialised first, so the caller holds a valid empty variant even when the result is FALSE. On
  // success the copy is the caller's to clear.
  VariantInit(value);
  auto it = m_ambient.find(dispid);
  if (it == m_ambient.end()) return FALSE;
  return SUCCEEDED(VariantCopy(value, &it->second));
}

LRESULT CAxHost::HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until CreateControl has finished and again once Destroy has begun, so messages in between
  // get the default handling.
  auto* self = reinterpret_cast<CAxHost*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (self && self->m_spControl) {
    if (message == WM_SIZE) {
      CComPtr<IOleInPlaceObject> inplace;
      if (SUCCEEDED(self->m_spControl->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace.p)))) {
        // The low word is the width and the high word the height: 0x00C80140 gives 320 by 200. The
        // control fills the whole client area.
        const RECT r{0, 0, static_cast<LONG>(lParam & 0xFFFF), static_cast<LONG>((lParam >> 16) & 0xFFFF)};
        inplace->SetObjectRects(&r, &r);
      }
      return 0;
    }
    if (message == WM_SETFOCUS) {
      // The host window never keeps the focus when the control has a window to take it.
      if (HWND control = self->GetControlWindow()) SetFocus(control);
      return 0;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// One control per host until Destroy. Failures up to the window's creation leave the host as it
// was, since the local pointers release what they hold; later ones go through Destroy.
HRESULT CAxHost::CreateControl(const std::string& name, HWND parent, const RECT& rect, UINT id, DWORD style,
                               IPropertyBag* saved) {
  if (m_spControl) return E_UNEXPECTED;
  if (!parent || !IsWindow(parent)) return E_INVALIDARG;
  CLSID clsid{};
  HRESULT hr = IsBraced(name) ? (ZorGUIDFromString(name.c_str(), &clsid) ? S_OK : CO_E_CLASSSTRING)
                              : ZorCLSIDFromProgID(name.c_str(), &clsid);
  if (FAILED(hr)) return hr;
  CComPtr<IUnknown> control;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&control.p));
  if (FAILED(hr)) return hr;
  CComPtr<IOleObject> ole;
  // SetClientSite and DoVerb both need this interface, so a control without it is turned away
  // before a window exists.
  hr = control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole.p));
  if (FAILED(hr)) return hr;

  // The initialiser of a local static runs once, so the class is registered a single time for all
  // hosts. If that fails, the window creation below fails too.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &CAxHost::HostProc;
    wc.lpszClassName = kHostClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  // WS_CHILD is added whatever the caller's style; for a child window the menu argument carries
  // its id.
  m_hwndHost = CreateWindowEx(0, kHostClass, "", style | WS_CHILD, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parent,
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  if (!m_hwndHost) return E_FAIL;

  // The reference from new stays with the host, and the control takes its own in SetClientSite.
  m_pSite = new Site(this);
  ole->SetClientSite(m_pSite);
  m_spControl = control;
  // A control without IDispatch is accepted and leaves m_spDispatch null.
  control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_spDispatch.p));
  // The control's event interface: the first of its connection points.
  CComPtr<IConnectionPointContainer> points;
  // A control without connection points is no error either; it is hosted without events.
  CComPtr<IEnumConnectionPoints> all;
  CComPtr<IConnectionPoint> point;
  ULONG got = 0;
  if (SUCCEEDED(control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points.p))) &&
      SUCCEEDED(points->EnumConnectionPoints(&all.p)) && all && all->Next(1, &point.p, &got) == S_OK && point &&
      SUCCEEDED(point->GetConnectionInterface(&m_eventsIID))) {
    m_pSink = new Sink(this, m_eventsIID);
    // A cookie of 0 means not connected, and Destroy then skips the disconnect. The sink is kept
    // either way and released there.
    if (FAILED(point->Advise(m_pSink, &m_cookie))) m_cookie = 0;
  }
  // Its properties after the site (it may ask the ambient ones) and before its window.
  CComPtr<IPersistPropertyBag> persist;
  if (SUCCEEDED(control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist.p))) && persist) {
    // A control gets either Load or InitNew, not both; without a saved bag it starts from its
    // defaults.
    hr = saved ? persist->Load(saved, nullptr) : persist->InitNew();
    if (FAILED(hr)) {
      Destroy();
      return hr;
    }
  }
  // The same size, moved to the host window's own origin: {10, 20, 110, 70} becomes {0, 0, 100,
  // 50}.
  const RECT inside{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  hr = ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_pSite, 0, m_hwndHost, &inside);
  if (FAILED(hr)) {
    Destroy();
    return hr;
  }
  // Done last, so HostProc does not call into the control while it is still being activated.
  SetWindowLongPtr(m_hwndHost, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return S_OK;
}

// Undoes CreateControl from whatever stage it reached. Each part is tested and then cleared, so a
// second call, such as the destructor's, finds nothing to do.
void CAxHost::Destroy() {
  // Cut first, so messages sent during the teardown no longer reach this object.
  if (m_hwndHost && IsWindow(m_hwndHost)) SetWindowLongPtr(m_hwndHost, GWLP_USERDATA, 0);
  if (m_spControl) {
    // This extra reference keeps the control alive until the end of the block, past the release of
    // the members.
    CComPtr<IUnknown> control = m_spControl;
    // Disconnected before Close, so closing does not fire events at the handler.
    if (m_cookie) AtlUnadvise(control, m_eventsIID, m_cookie);
    m_cookie = 0;
    CComPtr<IOleObject> ole;
    if (SUCCEEDED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole.p)))) {
      ole->Close(0);
      ole->SetClientSite(nullptr);
    }
    m_spDispatch.Release();
    m_spControl.Release();
  }
  if (m_pSink) {
    // The control may still hold a reference after ours is gone; detaching makes any late call
    // harmless to the host.
    m_pSink->Detach();
    m_pSink->Release();
    m_pSink = nullptr;
  }
  if (m_pSite) {
    m_pSite->Detach();
    m_pSite->Release();
    m_pSite = nullptr;
  }
  // Comes after the control has closed, whose window lives inside this one. The parent may already
  // have destroyed it, hence the IsWindow test.
  if (m_hwndHost && IsWindow(m_hwndHost)) DestroyWindow(m_hwndHost);
  m_hwndHost = nullptr;
}

HRESULT CAxHost::SaveProperties(IPropertyBag* bag) {
  if (!bag) return E_POINTER;
  CComPtr<IPersistPropertyBag> persist;
  if (!m_spControl ||
      FAILED(m_spControl->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist.p))) || !persist)
    return E_NOINTERFACE;
  // The first TRUE clears the control's dirty flag, the second saves every property, those at
  // their defaults included.
  return persist->Save(bag, TRUE, TRUE);
}

HWND CAxHost::GetControlWindow() const {
  if (!m_spControl) return nullptr;
  CComPtr<IOleWindow> window;
  HWND hwnd = nullptr;
  // IOleInPlaceObject derives from IOleWindow, so its pointer can be used for GetWindow. The
  // result stays null for a control without a window.
  if (SUCCEEDED(m_spControl->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&window.p))) && window)
    window->GetWindow(&hwnd);
  return hwnd;
}

// Returns 0 when there is no control or it does not answer.
DWORD CAxHost::GetMiscStatus() const {
  DWORD status = 0;
  CComPtr<IOleObject> ole;
  if (m_spControl && SUCCEEDED(m_spControl->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole.p))))
    ole->GetMiscStatus(1, &status);
  return status;
}

// Only the host window is moved; a change of size reaches the control through WM_SIZE in HostProc.
void CAxHost::Move(const RECT& rect) {
  if (m_hwndHost)
    MoveWindow(m_hwndHost, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

BOOL CAxHost::TranslateAccelerator(MSG* msg) {
  if (!m_spControl || !msg) return FALSE;
  CComPtr<IOleInPlaceActiveObject> active;
  if (FAILED(m_spControl->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&active.p))))
    return FALSE;
  // Compared with S_OK because S_FALSE, which means the key was not used, also counts as success.
  return active->TranslateAccelerator(msg) == S_OK;
}

void CAxHost::OnEvent(DISPID dispid, DISPPARAMS* params) {
  if (!m_handler) return;
  const UINT count = params ? params->cArgs : 0;
  // DISPPARAMS hold them last first; by-reference ones still point at the firer's values.
  std::vector<VARIANT> args(count);
  // Turns the order round: with three arguments args[0] is rgvarg[2], the first one declared.
  // These are plain copies that own nothing, so the handler must not clear them or keep them after
  // it returns.
  for (UINT i = 0; i < count; ++i) args[i] = params->rgvarg[count - 1 - i];
  m_handler(dispid, args.data(), count);
}
