/*
 * Holds the sinks connected to one COM event interface and delivers each event to them on the
 * thread that fires it. Advise registers a sink in the global interface table and keeps the
 * cookie, from which Fire fetches a pointer its own thread may use. Fire records its thread in the
 * connection for the length of the call, and Unadvise waits on that record until no other thread
 * is in the sink. The lock covers only the connection list and is released before a sink is
 * called, so a handler may itself advise, unadvise or fire.
 */
#include "events_point.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "win/handle.h"
#include "win/module_call.h"
#include "win/sync.h"
#include "win/thread.h"

namespace zorquotes {

// Shared rather than a plain member, so that a Fire still on the stack keeps the table, lock and
// event alive after the EventsPoint is destroyed.
struct EventsPoint::State {
  State() : idle(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
    CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER, IID_IGlobalInterfaceTable,
                     reinterpret_cast<void**>(&table));
  }
  ~State() {
    if (idle) CloseHandle(idle);
  }

  struct Connection {
    DWORD cookie;
    // A thread appears once per call under way: if thread 7 fires again from inside a handler the
    // list is {7, 7}, and the inner call's end leaves {7}.
    std::vector<DWORD> callers;  // threads calling the sink now
  };
  Connection* Find(DWORD cookie) {
    for (auto& c : connections)
      if (c.cookie == cookie) return &c;
    return nullptr;
  }

  CComPtr<IGlobalInterfaceTable> table;
  const HANDLE idle;  // set whenever a call ends
  std::mutex lock;    // connections
  std::vector<Connection> connections;
};

EventsPoint::EventsPoint(IUnknown* owner, const IID& iid)
    : m_owner(owner), m_iid(iid), m_state(std::make_shared<State>()) {}

EventsPoint::~EventsPoint() { UnadviseAll(); }

HRESULT EventsPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT EventsPoint::GetConnectionInterface(IID* piid) {
  if (!piid) return E_POINTER;
  *piid = m_iid;
  return S_OK;
}

HRESULT EventsPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
  if (!ppCPC) return E_POINTER;
  return m_owner->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(ppCPC));
}

HRESULT EventsPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
  if (!pdwCookie) return E_POINTER;
  *pdwCookie = 0;
  if (!pUnkSink) return E_POINTER;
  CComPtr<IUnknown> events;
  if (FAILED(pUnkSink->QueryInterface(m_iid, reinterpret_cast<void**>(&events)))) return CONNECT_E_CANNOTCONNECT;
  // Checked before anything is added, so wherever a connection exists the table and the event do
  // too; Fire and Unadvise rely on that.
  if (!m_state->table || !m_state->idle) return E_OUTOFMEMORY;
  DWORD cookie = 0;
  HRESULT hr = m_state->table->RegisterInterfaceInGlobal(events, m_iid, &cookie);
  if (FAILED(hr)) return hr;
  std::lock_guard<std::mutex> guard(m_state->lock);
  m_state->connections.push_back({cookie, {}});
  *pdwCookie = cookie;
  return S_OK;
}

HRESULT EventsPoint::Unadvise(DWORD dwCookie) {
  State& s = *m_state;
  const DWORD self = GetCurrentThreadId();
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(s.lock);
      State::Connection* c = dwCookie ? s.Find(dwCookie) : nullptr;
      if (!c) return CONNECT_E_NOCONNECTION;
      // A sink that unadvises from inside its own event does not wait for itself.
      bool othersCalling = std::any_of(c->callers.begin(), c->callers.end(), [self](DWORD t) { return t != self; });
      if (!othersCalling) {
        s.connections.erase(s.connections.begin() + (c - s.connections.data()));
        break;
      }
      // Reset under the lock: the caller just seen needs this lock to leave, so its SetEvent comes
      // after this reset.
      ResetEvent(s.idle);
    }
    DWORD index = 0;
    // In a single-threaded apartment this wait still dispatches incoming COM calls, which the
    // other thread's call may need to finish. The event serves all connections, so waking proves
    // nothing about this one and the loop looks it up again.
    CoWaitForMultipleHandles(0, INFINITE, 1, &s.idle, &index);
  }
  return s.table->RevokeInterfaceFromGlobal(dwCookie);
}

HRESULT EventsPoint::EnumConnections(IEnumConnections** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

void EventsPoint::Fire(DISPID dispid, VARIANTARG* args, UINT count) {
  // Only locals from here on: the owner may go inside a sink's handler.
  std::shared_ptr<State> state = m_state;
  const DWORD self = GetCurrentThreadId();
  std::vector<DWORD> cookies;
  {
    std::lock_guard<std::mutex> guard(state->lock);
    // A sink advised during the event is not in this copy and first hears the next one.
    for (auto& c : state->connections) cookies.push_back(c.cookie);
  }
  for (DWORD cookie : cookies) {
    {
      std::lock_guard<std::mutex> guard(state->lock);
      State::Connection* c = state->Find(cookie);
      if (!c) continue;  // unadvised meanwhile
      c->callers.push_back(self);
    }
    CComPtr<IDispatch> sink;
    if (SUCCEEDED(state->table->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&sink))) &&
        sink) {
      // The sink's Release may hand it back to an owner who ends its module's
      // last object at once: that module stays mapped until it has returned.
      CZorModuleCall call(sink.p);
      DISPPARAMS params{args, nullptr, count, 0};
      VARIANT result;
      VariantInit(&result);
      sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
      VariantClear(&result);
      // Released by hand because locals die in reverse order: left to its destructor, the sink
      // would go after `call`.
      sink.Release();
    }
    std::lock_guard<std::mutex> guard(state->lock);
    // The connection is gone if the handler unadvised itself.
    if (State::Connection* c = state->Find(cookie)) {
      auto it = std::find(c->callers.begin(), c->callers.end(), self);
      if (it != c->callers.end()) c->callers.erase(it);
    }
    SetEvent(state->idle);
  }
}

void EventsPoint::UnadviseAll() {
  std::vector<DWORD> cookies;
  {
    std::lock_guard<std::mutex> guard(m_state->lock);
    for (auto& c : m_state->connections) cookies.push_back(c.cookie);
  }
  for (DWORD cookie : cookies) Unadvise(cookie);
}

}  // namespace zorquotes
