// The connection point of the quote server's events (_IZorQuotesEvents).
// Advised sinks are kept in the global interface table and fetched for each
// call, so a sink of a single-threaded apartment runs in that apartment and
// a free-threaded one on the firing thread. No lock is held while a sink
// runs; Unadvise returns only once no other thread is still calling that
// sink (pumping meanwhile), so its owner may delete it then. A firing keeps
// what it uses alive by itself: a sink may release the owning object's last
// reference from inside an event. Its IUnknown is the owning object's.
#pragma once
#include <memory>

#include "com/atlptr.h"
#include "com/dispatch.h"
#include "com/git.h"
#include "com/ocidl.h"

namespace zorquotes {

class EventsPoint final : public IConnectionPoint {
 public:
  EventsPoint(IUnknown* owner, const IID& iid);
  ~EventsPoint();
  EventsPoint(const EventsPoint&) = delete;
  EventsPoint& operator=(const EventsPoint&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return m_owner->AddRef(); }
  ULONG Release() override { return m_owner->Release(); }

  HRESULT GetConnectionInterface(IID* piid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
  // The sink must answer the event interface; CONNECT_E_CANNOTCONNECT otherwise.
  HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
  HRESULT Unadvise(DWORD dwCookie) override;
  HRESULT EnumConnections(IEnumConnections** ppEnum) override;

  // Calls Invoke on every sink; args last first, as DISPPARAMS holds them.
  void Fire(DISPID dispid, VARIANTARG* args, UINT count);
  // Final release: forgets every sink.
  void UnadviseAll();

 private:
  struct State;

  IUnknown* const m_owner;
  const IID m_iid;
  const std::shared_ptr<State> m_state;
};

}  // namespace zorquotes
