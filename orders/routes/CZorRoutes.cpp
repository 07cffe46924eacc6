/*
 * Keeps a sorted list of reference-counted routes and serves it by index, by name or as an
 * enumerator. Add creates a route, names it, fills it from the preferences and only then inserts
 * it, so SetPrefs affects only later additions. Changes to the list and to the preferences pointer
 * happen under the object's lock, while the count is mirrored in an atomic.
 */
#include "CZorRoutes.h"

#include <algorithm>
#include <string>

#include "SnapshotEnum.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"

CZorRoutes::CZorRoutes() { zd_sev_msg(ZD_TRACE, "CZorRoutes::CZorRoutes"); }

void CZorRoutes::FinalRelease() {
  ObjectLock lock(*this);
  // Gives back the list's own reference only; a route that a caller still holds lives on.
  for (CComObject<CZorRoute>* route : m_routes) route->Release();
  m_routes.clear();
  m_count = 0;
  m_prefs.Release();
}

void CZorRoutes::SetPrefs(IUnknown* prefs) {
  CComPtr<IZorPrefsPriv> priv;
  // The query runs before the lock is taken, so the preferences object is not called under it
  // here. If it lacks the interface, priv stays null and later routes get no information.
  if (prefs) prefs->QueryInterface(IID_IZorPrefsPriv, reinterpret_cast<void**>(&priv));
  ObjectLock lock(*this);
  m_prefs = priv;
}

void CZorRoutes::Add(const char* name) {
  ObjectLock lock(*this);
  zd_sev_msg(ZD_TRACE, "CZorRoutes::Add %s", name ? name : "");
  CComObject<CZorRoute>* route = nullptr;
  HRESULT hr = CComObject<CZorRoute>::CreateInstance(&route);
  if (FAILED(hr)) {
    zd_sev_msg(ZD_TRACE, "CZorRoutes::Add, Failed to create ZorRoute hr=%x", static_cast<unsigned>(hr));
    return;
  }
  // CreateInstance hands out an object with no references; this one belongs to the list until
  // FinalRelease.
  route->AddRef();
  // The name must be set before the search below, since CompareRoutes sorts by it.
  route->SetName(name);
  if (m_prefs) {
    CComBSTR bstrName(name ? name : "");
    CComBSTR info;
    if (SUCCEEDED(m_prefs->GetRouteInfo(bstrName, &info)) && info.Length() > 0)
      route->SetRouteInfo(ZorUtf8FromBstr(info));
  }
  // The list is sorted, so going in after every route that does not sort
  // after it is the stable sort of the list with it appended.
  auto at = std::upper_bound(m_routes.begin(), m_routes.end(), route, CompareRoutes);
  m_routes.insert(at, route);
  m_count = static_cast<LONG>(m_routes.size());
}

bool CZorRoutes::CompareRoutes(CZorRoute* a, CZorRoute* b) {
  if (!a || !b) return false;
  const std::wstring nameA = a->GetName(), nameB = b->GetName();
  const std::wstring branded = ZorWideFromUtf8(CBrandedResources::GetZORXName());
  if (nameA == branded) return true;
  if (nameB == branded) return false;
  if (nameA == L"ZORR") return true;
  if (nameB == L"ZORR") return false;
  // Ordinal and case-sensitive: "" sorts before "B", and "B" before "a".
  return nameA < nameB;
}

HRESULT CZorRoutes::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = m_count.load();
  return S_OK;
}

HRESULT CZorRoutes::get_Item(LONG index, IZorRoute** route) {
  if (!route) return E_POINTER;
  *route = nullptr;
  ObjectLock lock(*this);
  if (index < 0 || static_cast<size_t>(index) >= m_routes.size()) return E_INVALIDARG;
  *route = m_routes[static_cast<size_t>(index)];
  (*route)->AddRef();
  return S_OK;
}

// A name that is not listed is no error: the result is S_OK with a null route.
HRESULT CZorRoutes::Find(BSTR name, IZorRoute** route) {
  if (!route) return E_POINTER;
  *route = nullptr;
  // SysStringLen gives 0 for null, so a null name takes the empty-name path.
  const std::wstring_view wanted(name ? name : L"", SysStringLen(name));
  if (wanted.empty()) return S_OK;
  ObjectLock lock(*this);
  for (CComObject<CZorRoute>* candidate : m_routes) {
    if (candidate->GetName() != wanted) continue;
    *route = candidate;
    candidate->AddRef();
    break;
  }
  return S_OK;
}

HRESULT CZorRoutes::get__NewEnum(IUnknown** enumerator) {
  ObjectLock lock(*this);
  return NewSnapshotEnum<IZorRoute>(m_routes, enumerator);
}

// The lock stays held after the return, so additions on other threads wait. Each call needs an
// UnlockItems from the same thread.
HRESULT CZorRoutes::LockItems() {
  Lock();
  return S_OK;
}

HRESULT CZorRoutes::UnlockItems() {
  Unlock();
  return S_OK;
}
