// What the preference pages read of the session's order client: its route
// collection, a snapshot of its routes in collection order (taken under the
// collection's item lock), and its accounts. On the page's thread.
#pragma once
#include <string>
#include <vector>

#include "com/atlptr.h"
#include "idl/zororders.h"

// The session manager's order client (null without a session or client).
CComPtr<IZorOrderClient> SessionOrderClient();

struct OrderRoute {
  std::string name;
  CComPtr<IZorRoute> route;
};

// The routes of the collection, in its order (empty for none).
std::vector<OrderRoute> RoutesOf(IZorRoutes* routes);
// The order client's routes collection and its accounts (null: none).
CComPtr<IZorRoutes> RoutesOf(IZorOrderClient* client);
CComPtr<IZorAccounts> AccountsOf(IZorOrderClient* client);

// Asks a route about one code; false when the route does not answer TRUE.
bool RouteAllowsOrderType(IZorRoute* route, LONG code);
bool RouteAllowsTif(IZorRoute* route, LONG code);
bool RouteSupportsMarket(IZorRoute* route, const std::string& market);
