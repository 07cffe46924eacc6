// CZorRoute: one route the order server granted - its name, the exchange
// codes it serves and its permission word. Created and filled by CZorRoutes
// (SetName, SetRouteInfo) under the collection's lock; read from any thread.
// The object's own lock guards the name and the exchange list; the
// permission word is read without it. Free-threaded: it aggregates a
// marshaler of its own, so a route handed out stays whole after the order
// client that listed it is gone.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"

class CZorRoute : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IZorRoute> {
 public:
  // Permission bits of the route information's first piece.
  enum : DWORD {
    kMarket = 0x1,
    kStop = 0x2,
    kStopLimit = 0x4,
    kTrailingStop = 0x8,
    kPref = 0x10,
    kDay = 0x20,
    kDayPlus = 0x40,
    kIOC = 0x80,
    kReplace = 0x200,
    kReserve = 0x400,
    kDiscretionary = 0x800,
    kDiscReserve = 0x1000,
    kTTO = 0x8000,
    kTimeTriggered = 0x20000,
    kOptionsFutures = 0x100000,
    kMOO = 0x200000,
    kMOC = 0x400000,
    kLOO = 0x800000,
    kLOC = 0x1000000,
    kPegged = 0x2000000,
    kForexPNP = 0x8000000,
    kVWAP = 0x10000000,
    kGTC = 0x20000000,
    kCoveredCalls = 0x80000000,
  };

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorRoute)
  COM_INTERFACE_ENTRY(IZorRoute)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  void SetName(const char* name);
  // A copy of the name, under the route's lock.
  std::wstring GetName();
  // "word,exchange,exchange...": replaces the exchange list and, when there
  // is any piece, the permission word. Every "NNM" reads as "NAS".
  void SetRouteInfo(const std::string& info);
  DWORD GetPermissions() const { return m_dwPermissions.load(std::memory_order_relaxed); }

  // IZorRoute
  HRESULT get_Name(BSTR* name) override;
  HRESULT get_AllowMarket(VARIANT_BOOL* allow) override { return Bit(allow, kMarket); }
  HRESULT get_AllowStop(VARIANT_BOOL* allow) override { return Bit(allow, kStop); }
  HRESULT get_AllowStopLimit(VARIANT_BOOL* allow) override { return Bit(allow, kStopLimit); }
  HRESULT get_AllowTrailingStop(VARIANT_BOOL* allow) override { return Bit(allow, kTrailingStop); }
  HRESULT get_AllowPref(VARIANT_BOOL* allow) override { return Bit(allow, kPref); }
  HRESULT get_AllowDayPlus(VARIANT_BOOL* allow) override { return Bit(allow, kDayPlus); }
  HRESULT get_AllowIOC(VARIANT_BOOL* allow) override { return Bit(allow, kIOC); }
  HRESULT get_AllowGTC(VARIANT_BOOL* allow) override;
  HRESULT get_AllowReplace(VARIANT_BOOL* allow) override { return Bit(allow, kReplace); }
  HRESULT get_AllowReserve(VARIANT_BOOL* allow) override { return Bit(allow, kReserve); }
  HRESULT get_AllowDay(VARIANT_BOOL* allow) override { return Bit(allow, kDay); }
  HRESULT get_AllowDiscretionary(VARIANT_BOOL* allow) override { return Bit(allow, kDiscretionary); }
  HRESULT get_AllowDiscReserve(VARIANT_BOOL* allow) override { return Bit(allow, kDiscReserve); }
  HRESULT get_AllowCoveredCalls(VARIANT_BOOL* allow) override { return Bit(allow, kCoveredCalls); }
  HRESULT get_AllowTTO(VARIANT_BOOL* allow) override { return Bit(allow, kTTO); }
  HRESULT get_AllowConditional(VARIANT_BOOL* allow) override;
  HRESULT get_AllowTimeTriggered(VARIANT_BOOL* allow) override { return Bit(allow, kTimeTriggered); }
  HRESULT get_AllowOptionsFutures(VARIANT_BOOL* allow) override { return Bit(allow, kOptionsFutures); }
  HRESULT IsExchangeSupported(BSTR exchange, VARIANT_BOOL* supported) override;
  HRESULT IsAllowableOrderType(LONG orderType, VARIANT_BOOL* allowed) override;
  HRESULT IsAllowableVolType(LONG volType, VARIANT_BOOL* allowed) override;
  HRESULT IsAllowableTif(LONG tif, VARIANT_BOOL* allowed) override;
  HRESULT get_AllowMOC(VARIANT_BOOL* allow) override { return Bit(allow, kMOC); }
  HRESULT get_AllowMOO(VARIANT_BOOL* allow) override { return Bit(allow, kMOO); }
  HRESULT get_AllowLOC(VARIANT_BOOL* allow) override { return Bit(allow, kLOC); }
  HRESULT get_AllowLOO(VARIANT_BOOL* allow) override { return Bit(allow, kLOO); }
  HRESULT get_AllowPegged(VARIANT_BOOL* allow) override { return Bit(allow, kPegged); }
  HRESULT get_AllowVWAP(VARIANT_BOOL* allow) override { return Bit(allow, kVWAP); }
  HRESULT get_AllowGTX(VARIANT_BOOL* allow) override;
  HRESULT get_AllowForexPNP(VARIANT_BOOL* allow) override { return Bit(allow, kForexPNP); }

  IUnknown* m_pFTM = nullptr;

 private:
  HRESULT Bit(VARIANT_BOOL* allow, DWORD bit) const;
  bool Has(DWORD bits) const { return (GetPermissions() & bits) == bits; }
  bool AllowsGTC() const;

  std::wstring m_name;                     // the route's lock
  std::vector<std::string> m_exchanges;    // the route's lock
  std::atomic<DWORD> m_dwPermissions{0};
};
