/*
 * Carries a windowed OLE control's dealings with its container: activation, ambient properties,
 * events and saved state. The container gives it a site, has its state loaded or reset, and DoVerb
 * creates the window; Close destroys the window, then drops the sinks and the site. Ambient reads
 * ask the site's IDispatch and fall back to defaults, so the control also works without a site.
 * Load, Save and the reset behind InitNew share DoPropExchange. Events go from FireEvent through
 * the nested connection point to the sinks.
 */
#include <algorithm>

#include "com/atlcom.h"
#include "com/atlconnect.h"
#include "com/bstr.h"
#include "com/variant.h"
#include "mfc/afxctl.h"
#include "ui/olepropframe.h"
#include "ui/cursor.h"

namespace {
constexpr const char* kControlClass = "ZorOleControl";

const char* ControlClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kControlClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return kControlClass;
}
}  // namespace

// The connection point of the control's event interface. Its IUnknown is
// the control's. A sink may unadvise, or advise another, from inside an
// event: each event goes to the sinks advised when it began.
class COleControl::EventsPoint final : public IConnectionPoint {
 public:
  explicit EventsPoint(COleControl* owner) : m_owner(owner) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
      *ppv = static_cast<IConnectionPoint*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The point has no count of its own: a client holding it keeps the whole control alive, and the
  // control deletes it. A counted m_owner would keep the control alive for good.
  ULONG AddRef() override { return m_owner->GetControllingUnknown()->AddRef(); }
  ULONG Release() override { return m_owner->GetControllingUnknown()->Release(); }
  HRESULT GetConnectionInterface(IID* piid) override {
    if (!piid) return E_POINTER;
    *piid = m_owner->m_eventsIID;
    return S_OK;
  }
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override {
    if (!ppCPC) return E_POINTER;
    *ppCPC = m_owner;
    AddRef();
    return S_OK;
  }
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    CComPtr<IDispatch> events;
    // The control's own event interface is tried first, then plain IDispatch. Either pointer is
    // stored as an IDispatch and called through Invoke, so the event interface must derive from
    // IDispatch.
    if (FAILED(sink->QueryInterface(m_owner->m_eventsIID, reinterpret_cast<void**>(&events.p))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events.p))))
      return CONNECT_E_CANNOTCONNECT;
    *cookie = m_next++;
    m_sinks.push_back({*cookie, events});
    return S_OK;
  }
  HRESULT Unadvise(DWORD cookie) override {
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == cookie; });
    if (it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
    m_sinks.erase(it);
    return S_OK;
  }
  HRESULT EnumConnections(IEnumConnections** ppEnum) override {
    if (ppEnum) *ppEnum = nullptr;
    return E_NOTIMPL;
  }
  void Fire(DISPID dispid, DISPPARAMS& params) {
    // Iterating a copy keeps the loop valid when a sink changes m_sinks, and the copied CComPtr
    // keeps a sink alive through its own call.
    std::vector<Sink> now = m_sinks;
    for (const Sink& s : now) {
      // A sink removed earlier in this round is skipped: with cookies 1, 2 and 3, if sink 1
      // unadvises 2, only 1 and 3 are called.
      if (std::none_of(m_sinks.begin(), m_sinks.end(), [&](const Sink& t) { return t.cookie == s.cookie; }))
        continue;
      s.events->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
  }
  void Clear() { m_sinks.clear(); }

 private:
  struct Sink {
    DWORD cookie;
    CComPtr<IDispatch> events;
  };
  COleControl* m_owner;
  std::vector<Sink> m_sinks;
  DWORD m_next = 1;
};

COleControl::COleControl() : m_pEvents(new EventsPoint(this)) {}

COleControl::~COleControl() {
  if (m_hWnd) DestroyWindow();
  if (m_pClientSite) m_pClientSite->Release();
  delete m_pEvents;
}

// AddRef comes before Release so that setting the same site again cannot drop its last reference.
HRESULT COleControl::SetClientSite(IOleClientSite* site) {
  if (site) site->AddRef();
  if (m_pClientSite) m_pClientSite->Release();
  m_pClientSite = site;
  return S_OK;
}

HRESULT COleControl::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = m_pClientSite;
  if (*site) (*site)->AddRef();
  return S_OK;
}

HRESULT COleControl::Close(DWORD) {
  // The control may go with the last reference its sinks or site held.
  GetControllingUnknown()->AddRef();
  if (m_hWnd) DestroyWindow();
  m_pEvents->Clear();
  SetClientSite(nullptr);
  GetControllingUnknown()->Release();
  return S_OK;
}

// Activation can be repeated: with a window already there, the verb at most moves the focus, and
// parent and rect are not looked at. A new site is taken first, so its ambient properties can be
// read while the window is created.
HRESULT COleControl::DoVerb(LONG verb, MSG*, IOleClientSite* site, LONG, HWND parent, const RECT* rect) {
  if (verb == OLEIVERB_PROPERTIES) return OnProperties(parent);
  if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW && verb != OLEIVERB_UIACTIVATE) return E_NOTIMPL;
  if (site && site != m_pClientSite) SetClientSite(site);
  if (m_hWnd) {
    if (verb == OLEIVERB_UIACTIVATE) SetFocus();
    return S_OK;
  }
  if (!parent || !IsWindow(parent) || !rect) return E_INVALIDARG;
  if (!CreateEx(0, ControlClass(), "", WS_CHILD | WS_VISIBLE, *rect, CWnd::FromHandle(parent), 0)) return E_FAIL;
  if (verb == OLEIVERB_UIACTIVATE) SetFocus();
  return S_OK;
}

HRESULT COleControl::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = GetMiscStatusBits();
  return S_OK;
}

HRESULT COleControl::GetWindow(HWND* hwnd) {
  if (!hwnd) return E_POINTER;
  *hwnd = m_hWnd;
  return m_hWnd ? S_OK : E_FAIL;
}

HRESULT COleControl::InPlaceDeactivate() {
  if (m_hWnd) DestroyWindow();
  return S_OK;
}

HRESULT COleControl::SetObjectRects(const RECT* position, const RECT*) {
  if (!position) return E_POINTER;
  if (m_hWnd) MoveWindow(*position);
  return S_OK;
}

HRESULT COleControl::TranslateAccelerator(MSG* msg) {
  if (!msg || !m_hWnd) return S_FALSE;
  return PreTranslateInControl(msg) ? S_OK : S_FALSE;
}

// Offers the message to windows from its target outward until one takes it. For an edit inside a
// panel the order is edit, panel, control; windows without a permanent CWnd are passed over, and
// stopping at m_hWnd keeps the container's windows out.
BOOL COleControl::PreTranslateInControl(MSG* msg) {
  if (!msg || !m_hWnd || (msg->hwnd != m_hWnd && !IsChild(m_hWnd, msg->hwnd))) return FALSE;
  for (HWND w = msg->hwnd; w; w = ::GetParent(w)) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(w); wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (w == m_hWnd) break;
  }
  return FALSE;
}

HRESULT COleControl::OnAmbientPropertyChange(DISPID dispid) {
  OnAmbientChanged(dispid);
  return S_OK;
}

HRESULT COleControl::FreezeEvents(BOOL freeze) {
  // Freezes nest, and the floor at 0 absorbs an unmatched thaw: from 0, FALSE leaves 0, and a
  // following TRUE gives 1 and still freezes.
  m_nFreeze = std::max(0, m_nFreeze + (freeze ? 1 : -1));
  return S_OK;
}

HRESULT COleControl::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (!ppEnum) return E_POINTER;
  *ppEnum = nullptr;
  // The one point: a container finds the control's events here without a type library.
  IConnectionPoint* points[] = {m_pEvents};
  CComObject<CComEnumConnectionPoints>* en = nullptr;
  HRESULT hr = CComObject<CComEnumConnectionPoints>::CreateInstance(&en);
  if (FAILED(hr)) return hr;
  en->AddRef();
  hr = en->Init(points, points + (m_eventsIID == IID_NULL ? 0 : 1), GetControllingUnknown(), AtlFlagCopy);
  if (SUCCEEDED(hr)) hr = en->QueryInterface(IID_IEnumConnectionPoints, reinterpret_cast<void**>(ppEnum));
  en->Release();
  return hr;
}

HRESULT COleControl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  *ppCP = nullptr;
  // The IID_NULL test keeps a control with no event interface from matching a request for the null
  // id.
  if (riid != m_eventsIID || riid == IID_NULL) return CONNECT_E_NOCONNECTION;
  *ppCP = m_pEvents;
  m_pEvents->AddRef();
  return S_OK;
}

// Initialises value without freeing it, so pass one that holds nothing. After TRUE the caller must
// clear it.
BOOL COleControl::GetAmbientProperty(DISPID dispid, VARIANT* value) {
  VariantInit(value);
  if (!m_pClientSite) return FALSE;
  CComPtr<IDispatch> ambient;
  if (FAILED(m_pClientSite->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient.p))) || !ambient)
    return FALSE;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return SUCCEEDED(ambient->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr));
}

BOOL COleControl::AmbientUserMode() {
  VARIANT v;
  // No site, no answer, or a value other than VT_BOOL counts as user mode.
  if (!GetAmbientProperty(DISPID_AMBIENT_USERMODE, &v)) return TRUE;
  const BOOL user = v.vt == VT_BOOL ? (v.boolVal != VARIANT_FALSE) : TRUE;
  VariantClear(&v);
  return user;
}

namespace {
// Takes over v and clears it. VT_UI4 can be read through lVal because both share the union's
// storage and the cast restores the unsigned value; any other type gives the fallback.
OLE_COLOR ColourOr(VARIANT& v, OLE_COLOR fallback) {
  OLE_COLOR c = fallback;
  if (v.vt == VT_I4 || v.vt == VT_UI4) c = static_cast<OLE_COLOR>(v.lVal);
  VariantClear(&v);
  return c;
}
}  // namespace

OLE_COLOR COleControl::AmbientBackColor() {
  VARIANT v;
  return GetAmbientProperty(DISPID_AMBIENT_BACKCOLOR, &v) ? ColourOr(v, GetSysColor(COLOR_BTNFACE))
                                                          : GetSysColor(COLOR_BTNFACE);
}

OLE_COLOR COleControl::AmbientForeColor() {
  VARIANT v;
  return GetAmbientProperty(DISPID_AMBIENT_FORECOLOR, &v) ? ColourOr(v, GetSysColor(COLOR_WINDOWTEXT))
                                                          : GetSysColor(COLOR_WINDOWTEXT);
}

std::string COleControl::AmbientDisplayName() {
  VARIANT v;
  if (!GetAmbientProperty(DISPID_AMBIENT_DISPLAYNAME, &v)) return {};
  std::string name = v.vt == VT_BSTR ? ZorUtf8FromBstr(v.bstrVal) : std::string();
  VariantClear(&v);
  return name;
}

void COleControl::FireEvent(DISPID dispid, VARIANT* args, UINT count) {
  // Events raised while frozen are dropped, not queued for the thaw.
  if (m_nFreeze > 0) return;
  // DISPPARAMS hold the arguments last first.
  std::vector<VARIANT> reversed(args ? args : nullptr, args ? args + count : nullptr);
  // Arguments {x, y, z} go out as {z, y, x}. These are shallow copies that are not cleared here,
  // so strings and objects in args stay the caller's.
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS params{reversed.data(), nullptr, count, 0};
  GetControllingUnknown()->AddRef();  // a sink may let the control go
  m_pEvents->Fire(dispid, params);
  GetControllingUnknown()->Release();
}

void COleControl::SetText(const std::string& text) {
  m_strText = text;
  SetModifiedFlag();
}

BOOL COleControl::PreTranslateMessage(MSG*) { return FALSE; }

HRESULT COleControl::GetClassID(CLSID* pClassID) {
  if (!pClassID) return E_POINTER;
  *pClassID = CLSID_NULL;
  return E_NOTIMPL;
}

HRESULT COleControl::InitNew() {
  OnResetState();
  SetModifiedFlag(FALSE);
  return S_OK;
}

HRESULT COleControl::Load(IPropertyBag* pPropBag, IErrorLog*) {
  if (!pPropBag) return E_POINTER;
  CPropExchange px(pPropBag, TRUE);
  DoPropExchange(&px);
  SetModifiedFlag(FALSE);
  return px.GetError();
}

HRESULT COleControl::Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL) {
  if (!pPropBag) return E_POINTER;
  CPropExchange px(pPropBag, FALSE);
  DoPropExchange(&px);
  // A failed save leaves the modified flag as it was, so unsaved changes are not forgotten.
  if (SUCCEEDED(px.GetError()) && fClearDirty) SetModifiedFlag(FALSE);
  return px.GetError();
}

// Works on a copy so that saving, or a failed exchange, leaves m_strText alone. Loading assigns
// the field directly rather than through SetText, which would mark the control modified.
void COleControl::DoPropExchange(CPropExchange* px) {
  std::string caption = m_strText;
  if (PX_String(px, "Caption", caption, std::string()) && px->IsLoading()) m_strText = caption;
}

// A loading exchange with no bag yields the defaults, so a reset covers the same properties as
// Load; here the caption becomes empty.
void COleControl::OnResetState() {
  CPropExchange px(nullptr, TRUE);
  DoPropExchange(&px);
}

// A control at version 3 that loaded version 2 data saves as 2 without bConvert and as 3 with it;
// if nothing was loaded, it saves as 3 either way.
BOOL COleControl::ExchangeVersion(CPropExchange* px, DWORD ver, BOOL bConvert) {
  DWORD version = px->IsLoading() ? ver : m_dwVersionLoaded;
  if (!px->IsLoading() && version == 0) version = ver;  // never loaded: saved in the control's form
  const BOOL ok = px->ExchangeVersion(version, ver, bConvert);
  if (px->IsLoading()) m_dwVersionLoaded = version;
  return ok;
}

HRESULT COleControl::OnProperties(HWND owner) {
  CComPtr<ISpecifyPropertyPages> specify;
  if (FAILED(GetControllingUnknown()->QueryInterface(IID_ISpecifyPropertyPages,
                                                     reinterpret_cast<void**>(&specify.p))) ||
      !specify)
    return E_NOTIMPL;
  CAUUID pages{0, nullptr};
  HRESULT hr = specify->GetPages(&pages);
  if (FAILED(hr)) return hr;
  if (!owner && m_hWnd) owner = ::GetParent(m_hWnd);
  std::string caption = AmbientDisplayName();
  if (caption.empty()) caption = "Control";
  IUnknown* self = GetControllingUnknown();
  self->AddRef();  // the control lives while its pages edit it
  hr = pages.cElems ? OleCreatePropertyFrame(owner, 0, 0, caption.c_str(), 1, &self, pages.cElems, pages.pElems, 0, 0,
                                             nullptr)
                    : S_OK;
  self->Release();
  // GetPages hands over an array the caller must free, so it goes whatever the frame returned.
  CoTaskMemFree(pages.pElems);
  return hr;
}

void COleControl::OnDraw(CDC* dc, const RECT& bounds, const RECT&) { dc->FillSolidRect(bounds, AmbientBackColor()); }
void COleControl::OnSetFocus(CWnd*) {}
void COleControl::OnAmbientChanged(DISPID) {
  if (m_hWnd) Invalidate();
}

void COleControl::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  OnDraw(dc, client, client);
}

LRESULT COleControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS) {
    // The base class handles the message first, so the hook runs after it; wParam is the window
    // losing the focus, null when there is none.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    OnSetFocus(wParam ? CWnd::FromHandle(reinterpret_cast<HWND>(wParam)) : nullptr);
    return result;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
