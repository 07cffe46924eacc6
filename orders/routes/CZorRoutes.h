// CZorRoutes: the user's routes, kept sorted by CompareRoutes (the branded
// house route, "ZORR", then by name; equal ones in their order of arrival),
// one reference held on each. The order client creates it, hands it the
// preferences (SetPrefs) and adds routes (Add) as the order server and the
// login name them; any thread reads it. The object's lock (LockItems) guards
// the list and the preferences pointer and is taken before a route's lock.
// Not free-threaded: other apartments reach it through their proxies.
#pragma once
#include <atomic>
#include <vector>

#include "CZorRoute.h"
#include "com/atlcom.h"
#include "idl/zorcom_settings.h"
#include "idl/zororders.h"

class CZorRoutes : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IZorRoutes> {
 public:
  CZorRoutes();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorRoutes)
  COM_INTERFACE_ENTRY(IZorRoutes)
  COM_INTERFACE_ENTRY(IDispatch)
  END_COM_MAP()

  void FinalRelease();

  // The preferences object whose IZorPrefsPriv::GetRouteInfo describes each
  // route added afterwards (null: routes get no information).
  void SetPrefs(IUnknown* prefs);
  // Adds a route of that name with what the preferences know of it; no check
  // for a name already listed (callers Find first).
  void Add(const char* name);
  // True when a sorts before b.
  static bool CompareRoutes(CZorRoute* a, CZorRoute* b);

  // IZorRoutes
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(LONG index, IZorRoute** route) override;
  HRESULT Find(BSTR name, IZorRoute** route) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT LockItems() override;
  HRESULT UnlockItems() override;

 private:
  std::vector<CComObject<CZorRoute>*> m_routes;  // the object's lock
  std::atomic<LONG> m_count{0};                  // m_routes.size(), read without the lock
  CComPtr<IZorPrefsPriv> m_prefs;                // the object's lock
};
