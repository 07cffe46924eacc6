// The connection point of the control's events (_DStockChartXEvents). The
// control is apartment-threaded: sinks are advised, and events fired, on
// its thread, each event to every sink in the order they were advised,
// before Fire returns. A sink may unadvise, or advise another, from inside
// an event. Its IUnknown is the owning control's.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "com/atlptr.h"
#include "com/dispatch.h"
#include "com/ocidl.h"

namespace stockchart {

// One event argument as a VARIANT of the type the event declares.
class EventArg {
 public:
  EventArg(LONG v);                // NOLINT: arguments convert as they come
  EventArg(SHORT v);               // NOLINT
  EventArg(double v);              // NOLINT
  EventArg(const std::string& v);  // NOLINT
  EventArg(const EventArg& other);
  EventArg& operator=(const EventArg&) = delete;
  ~EventArg();
  const VARIANT& Value() const { return m_value; }

 private:
  VARIANT m_value;
};

class EventsPoint final : public IConnectionPoint {
 public:
  EventsPoint(IUnknown* owner, const IID& iid) : m_owner(owner), m_iid(iid) {}
  EventsPoint(const EventsPoint&) = delete;
  EventsPoint& operator=(const EventsPoint&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return m_owner->AddRef(); }
  ULONG Release() override { return m_owner->Release(); }
  HRESULT GetConnectionInterface(IID* piid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
  // The sink must answer the event interface or IDispatch.
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;
  HRESULT EnumConnections(IEnumConnections** ppEnum) override;

  // Arguments first first.
  void Fire(DISPID dispid, std::initializer_list<EventArg> args);
  void UnadviseAll() { m_sinks.clear(); }

 private:
  struct Sink {
    DWORD cookie;
    CComPtr<IDispatch> events;
  };

  IUnknown* const m_owner;
  const IID m_iid;
  std::vector<Sink> m_sinks;
  DWORD m_nextCookie = 1;
};

}  // namespace stockchart
