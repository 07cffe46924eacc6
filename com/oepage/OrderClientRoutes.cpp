/*
 * Fetches the session's order client and reads its collections and the routes' permissions. A null
 * manager, client, collection or route gives a null pointer, an empty list or false, so callers
 * can chain these calls without checking each step. The permission questions count a failed call
 * as a refusal.
 */
#include "OrderClientRoutes.h"

#include "CZorComMgr.h"
#include "com/atlbstr.h"

CComPtr<IZorOrderClient> SessionOrderClient() {
  CComPtr<IZorOrderClient> client;
  if (CZorComMgr* mgr = g_pComMgr.load()) mgr->get_OrderClient(&client);
  return client;
}

std::vector<OrderRoute> RoutesOf(IZorRoutes* routes) {
  std::vector<OrderRoute> out;
  if (!routes) return out;
  // Held over the count and the reads, so the indexes stay valid; nothing between here and
  // UnlockItems returns early.
  routes->LockItems();
  LONG count = 0;
  routes->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IZorRoute> route;
    // An unreadable item is skipped, so positions in the result can differ from those in the
    // collection.
    if (FAILED(routes->get_Item(i, &route)) || !route) continue;
    CComBSTR name;
    route->get_Name(&name);
    out.push_back(OrderRoute{ZorUtf8FromBstr(name), route});
  }
  routes->UnlockItems();
  return out;
}

CComPtr<IZorRoutes> RoutesOf(IZorOrderClient* client) {
  CComPtr<IZorRoutes> routes;
  if (client) client->get_Routes(&routes);
  return routes;
}

CComPtr<IZorAccounts> AccountsOf(IZorOrderClient* client) {
  CComPtr<IZorAccounts> accounts;
  if (client) client->get_Accounts(&accounts);
  return accounts;
}

bool RouteAllowsOrderType(IZorRoute* route, LONG code) {
  VARIANT_BOOL allowed = VARIANT_FALSE;
  return route && SUCCEEDED(route->IsAllowableOrderType(code, &allowed)) && allowed == VARIANT_TRUE;
}

bool RouteAllowsTif(IZorRoute* route, LONG code) {
  VARIANT_BOOL allowed = VARIANT_FALSE;
  return route && SUCCEEDED(route->IsAllowableTif(code, &allowed)) && allowed == VARIANT_TRUE;
}

bool RouteSupportsMarket(IZorRoute* route, const std::string& market) {
  VARIANT_BOOL supported = VARIANT_FALSE;
  CComBSTR name(market);
  return route && SUCCEEDED(route->IsExchangeSupported(name, &supported)) && supported == VARIANT_TRUE;
}
