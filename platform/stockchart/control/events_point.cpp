/*
 * Keeps the advised sinks and calls them with an event's arguments. Advise turns a sink into an
 * IDispatch and gives it a cookie, Unadvise drops it by that cookie, and Fire packs the arguments
 * and walks the list.
 */
#include "events_point.h"

#include <algorithm>

#include "com/bstr.h"
#include "com/variant.h"

namespace stockchart {

EventArg::EventArg(LONG v) {
  VariantInit(&m_value);
  m_value.vt = VT_I4;
  m_value.lVal = v;
}
EventArg::EventArg(SHORT v) {
  VariantInit(&m_value);
  m_value.vt = VT_I2;
  m_value.iVal = v;
}
EventArg::EventArg(double v) {
  VariantInit(&m_value);
  m_value.vt = VT_R8;
  m_value.dblVal = v;
}
EventArg::EventArg(const std::string& v) {
  VariantInit(&m_value);
  m_value.vt = VT_BSTR;
  // The argument owns this string, and VariantClear in the destructor frees it.
  m_value.bstrVal = ZorBstrFromUtf8(std::string_view(v));
}
EventArg::EventArg(const EventArg& other) {
  VariantInit(&m_value);
  // VariantCopy duplicates a string, so each of the two destructors frees its own.
  VariantCopy(&m_value, &other.m_value);
}
EventArg::~EventArg() { VariantClear(&m_value); }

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

HRESULT EventsPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  CComPtr<IDispatch> events;
  if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&events))) &&
      FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))))
    return CONNECT_E_CANNOTCONNECT;
  *cookie = m_nextCookie++;
  // Cookies count up from 1, so the first cannot be mistaken for the 0 stored on entry.
  m_sinks.push_back({*cookie, events});
  return S_OK;
}

HRESULT EventsPoint::Unadvise(DWORD cookie) {
  auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == cookie; });
  if (it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
  m_sinks.erase(it);
  return S_OK;
}

HRESULT EventsPoint::EnumConnections(IEnumConnections** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

void EventsPoint::Fire(DISPID dispid, std::initializer_list<EventArg> args) {
  // DISPPARAMS holds the arguments last first.
  std::vector<VARIANT> values;
  // The arguments name, from, to are stored as to, from, name. These are plain copies of the
  // structs: strings still belong to args, which outlives the calls, so values must not be
  // cleared.
  for (auto it = args.end(); it != args.begin();) values.push_back((--it)->Value());
  // A copy: sinks may come and go meanwhile; the ones still advised are
  // called. The owner stays while its events run.
  CComPtr<IUnknown> owner(m_owner);
  const std::vector<Sink> sinks = m_sinks;
  for (const Sink& s : sinks) {
    // A sink that an earlier one has unadvised is skipped. One advised during the event is not in
    // the copy and first hears the next event.
    if (std::none_of(m_sinks.begin(), m_sinks.end(), [&](const Sink& x) { return x.cookie == s.cookie; })) continue;
    DISPPARAMS params{values.empty() ? nullptr : values.data(), nullptr, static_cast<UINT>(values.size()), 0};
    VARIANT result;
    VariantInit(&result);
    // The returned code is not looked at, so a sink that fails does not keep the event from the
    // others.
    s.events->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    VariantClear(&result);
  }
}

}  // namespace stockchart
