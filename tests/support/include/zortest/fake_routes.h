// FakeRoutes: a route collection of named routes, each trading the markets
// it was given, for tests of the code that picks routes by market. The test
// owns the collection; the routes it hands out hold their own references.
// It counts its item locks so that a test can see them paired. One thread.
#pragma once
#include <zortest/com_fake.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "com/atlbstr.h"
#include "idl/zororders.h"

namespace zortest {

// Stands in for routes and their collection, answering from data the test supplied. A route looks
// an exchange up in the set of markets it was built with, and answers for times in force and
// market orders only once the test has filled the matching optional; its other permission queries
// answer E_NOTIMPL. The collection makes routes in Add, keeps them in insertion order, and hands
// them out by index or name through Give, which adds the reference the caller must release. Item
// locks are merely counted and hold nothing back.
class FakeRoute : public DispatchFake<IZorRoute> {
 public:
  FakeRoute(std::string name, std::set<std::string> markets)
      : DispatchFake<IZorRoute>(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorRoute}),
        m_name(std::move(name)),
        m_markets(std::move(markets)) {}

  HRESULT get_Name(BSTR* name) override {
    *name = CComBSTR(m_name).Detach();
    return S_OK;
  }
  // The match is exact and case-sensitive on the UTF-8 form of the name. An unlisted market is an
  // answer, not a failure: a route built with {"NASD"} gives S_OK and VARIANT_FALSE for "nasd",
  // and one with an empty set supports nothing.
  HRESULT IsExchangeSupported(BSTR exchange, VARIANT_BOOL* supported) override {
    *supported = m_markets.count(ZorUtf8FromBstr(exchange)) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  HRESULT get_AllowMarket(VARIANT_BOOL* allow) override {
    // This tests whether a value was set, not what it is: unset answers E_NOTIMPL and leaves
    // *allow alone, while a set false answers S_OK with VARIANT_FALSE.
    if (!market) return E_NOTIMPL;
    *allow = *market ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_AllowStop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowStopLimit(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowTrailingStop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowPref(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowDayPlus(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowIOC(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowGTC(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowReplace(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowReserve(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowDay(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowDiscretionary(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowDiscReserve(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowCoveredCalls(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowTTO(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowConditional(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowTimeTriggered(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowOptionsFutures(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsAllowableOrderType(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsAllowableVolType(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsAllowableTif(LONG tif, VARIANT_BOOL* allowed) override {
    // Unset and empty differ: without a set the call is E_NOTIMPL, while an empty set answers S_OK
    // and refuses each time in force.
    if (!tifs) return E_NOTIMPL;
    *allowed = tifs->count(tif) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_AllowMOC(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowMOO(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowLOC(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowLOO(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowPegged(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowVWAP(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowGTX(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_AllowForexPNP(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Late-bound calls fail for each DISPID, so code under test reaches the answers above only
  // through the vtable.
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  // What the route answers of times in force and market orders (unset: E_NOTIMPL).
  std::optional<std::set<LONG>> tifs;
  std::optional<bool> market;

 private:
  std::string m_name;
  std::set<std::string> m_markets;
};

class FakeRoutes : public DispatchFake<IZorRoutes> {
 public:
  FakeRoutes() : DispatchFake<IZorRoutes>(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorRoutes}) {}

  // The returned reference lets a test set tifs or market afterwards. It survives later calls to
  // Add, because the vector moves only the owning pointers when it grows, not the routes. Names
  // are not checked for duplicates; Find then gives the one added first.
  FakeRoute& Add(std::string name, std::set<std::string> markets) {
    m_routes.push_back(std::make_unique<FakeRoute>(std::move(name), std::move(markets)));
    return *m_routes.back();
  }

  HRESULT get_Count(LONG* count) override {
    *count = static_cast<LONG>(m_routes.size());
    return S_OK;
  }
  HRESULT get_Item(LONG index, IZorRoute** route) override {
    *route = nullptr;
    // Indexes start at zero: with two routes 0 and 1 are good, and 2 or -1 gives E_INVALIDARG with
    // *route already null.
    if (index < 0 || index >= static_cast<LONG>(m_routes.size())) return E_INVALIDARG;
    return Give(m_routes[static_cast<size_t>(index)].get(), route);
  }
  // An unknown name is S_OK with a null route, so a caller has to test the pointer as well as the
  // result.
  HRESULT Find(BSTR name, IZorRoute** route) override {
    *route = nullptr;
    const std::string wanted = ZorUtf8FromBstr(name);
    for (const auto& r : m_routes) {
      // Declared inside the loop so that each name starts from an empty CComBSTR and is freed
      // before the next; get_Name overwrites the pointer without freeing what it held.
      CComBSTR own;
      r->get_Name(&own);
      if (ZorUtf8FromBstr(own) == wanted) return Give(r.get(), route);
    }
    return S_OK;
  }
  HRESULT get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT LockItems() override {
    ++locks;
    return S_OK;
  }
  HRESULT UnlockItems() override {
    ++unlocks;
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  // Two counters rather than one balance, so that a test sees how often items were locked as well
  // as whether each lock was released.
  int locks = 0;
  int unlocks = 0;

 private:
  static HRESULT Give(FakeRoute* route, IZorRoute** out) {
    // The reference belongs to the caller, but the vector still owns the object, so no route may
    // be used after the collection is gone.
    route->AddRef();
    *out = route;
    return S_OK;
  }
  std::vector<std::unique_ptr<FakeRoute>> m_routes;
};

}  // namespace zortest
