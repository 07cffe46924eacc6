/*
 * Turns each market's order defaults into one line of text and back, stores the lines in an
 * archive section, and replaces routes that no longer trade their market. Loading passes each
 * known market's text through FromText, which renames former route codes and resets unknown order
 * codes. Checking the routes is a separate step on the entries in memory, because it needs the
 * live route collection. It changes route names only, not order types or times in force.
 */
#include "CMapMarketToInfo.h"

#include <algorithm>
#include <vector>

#include "com/atlbstr.h"
#include "com/atlptr.h"
#include "idl/zororders.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/CXMLArchive.h"
#include "zorcommon/NumberText.h"

namespace {
// A code missing here is reset to 10030 on reading, so a new order type must be added or saved
// choices of it are lost.
constexpr LONG kOrderTypes[] = {10030, 10050, 10054, 10064, 10057, 10056, 10031, 10051, 10055, 10039, 10038, 10033,
                                10032, 10065, 10053, 10067, 10068, 10034, 10040, 10044, 10052, 10043, 10063};
// Zero is accepted too, so a stored 0 stays 0 and does not become 10011.
constexpr LONG kTimesInForce[] = {10008, 10009, 10010, 10011, 0};

// The former codes of the house route.
std::string Current(const std::string& route, const std::string& brandedRoute) {
  return route == "ZORX" || route == "XQRT" ? brandedRoute : route;
}
}  // namespace

CMapMarketToInfo::CMapMarketToInfo() {
  for (const char* market : sm_szMarkets) emplace(market, MARKETINFO{});
}

bool CMapMarketToInfo::IsAcceptedOrderType(LONG code) {
  return std::find(std::begin(kOrderTypes), std::end(kOrderTypes), code) != std::end(kOrderTypes);
}

bool CMapMarketToInfo::IsAcceptedTimeInForce(LONG code) {
  return std::find(std::begin(kTimesInForce), std::end(kTimesInForce), code) != std::end(kTimesInForce);
}

std::string CMapMarketToInfo::TextOf(const MARKETINFO& info) {
  // The order type comes before the time in force, the reverse of the struct's fields. FromText
  // relies on this order.
  return info.closingRoute + "," + info.orderRoute + "," + ZorLongText(info.orderType) + "," +
         ZorLongText(info.timeInForce);
}

MARKETINFO CMapMarketToInfo::FromText(const std::string& text, const std::string& brandedRoute) {
  MARKETINFO info;
  if (text.empty()) return info;
  std::vector<std::string> pieces;
  CTokenEx::Split(text, ",", pieces);
  // The routes are taken only as a pair. "ZORX,ABC,10050,99" gives the branded route, ABC, 10050
  // and, since 99 is not accepted, the default 10011.
  if (pieces.size() >= 2) {
    info.closingRoute = Current(pieces[0], brandedRoute);
    info.orderRoute = Current(pieces[1], brandedRoute);
  }
  if (pieces.size() >= 3) info.orderType = ZorTextToLong(pieces[2]);
  if (pieces.size() >= 4) info.timeInForce = ZorTextToLong(pieces[3]);
  if (!IsAcceptedOrderType(info.orderType)) info.orderType = MARKETINFO{}.orderType;
  if (!IsAcceptedTimeInForce(info.timeInForce)) info.timeInForce = MARKETINFO{}.timeInForce;
  return info;
}

void CMapMarketToInfo::Serialize(CXMLArchive& ar, const char* name, const std::string& brandedRoute) {
  if (ar.IsStoring())
    Write(ar, name);
  else
    Read(ar, name, brandedRoute);
}

void CMapMarketToInfo::Write(CXMLArchive& ar, const char* name) const {
  CXMLArchive section;
  section.WriteTo(ar.Write(name, std::string_view()));
  // This writes every entry of the map, but Read asks only for the known markets, so an added one
  // would be saved and not loaded.
  for (const auto& [market, info] : *this) section.Write(market.c_str(), std::string_view(TextOf(info)));
}

void CMapMarketToInfo::Read(const CXMLArchive& ar, const char* name, const std::string& brandedRoute) {
  CXMLArchive section;
  section.ReadFrom(ar.GetElement().FindChild(name));
  for (const char* market : sm_szMarkets) {
    // A fresh string for each market keeps the previous market's text from carrying over.
    std::string text;
    section.Read(market, text);
    if (text.empty() && std::string_view(market) == "NAS") section.Read("NNM", text);  // its former name
    (*this)[market] = FromText(text, brandedRoute);
  }
}

namespace {

CComPtr<IZorRoute> Find(IZorRoutes* routes, const std::string& name) {
  CComPtr<IZorRoute> route;
  CComBSTR text(name);
  // Callers can rely on null after a failed search, and Trades takes null as a route that does not
  // trade.
  if (FAILED(routes->Find(text, &route))) route.Release();
  return route;
}

bool Trades(IZorRoute* route, const std::string& market) {
  if (!route) return false;
  VARIANT_BOOL supported = VARIANT_FALSE;
  CComBSTR text(market);
  return SUCCEEDED(route->IsExchangeSupported(text, &supported)) && supported != VARIANT_FALSE;
}

std::string NameOf(IZorRoute* route) {
  CComBSTR name;
  if (FAILED(route->get_Name(&name))) return {};
  return ZorUtf8FromBstr(name);
}

// The first route of the collection, in its order, that trades the market.
std::string FirstTrading(IZorRoutes* routes, const std::string& market) {
  std::string found;
  // The lock keeps count and indexes consistent during the scan. The loop has no early return, so
  // the unlock below is reached once a route is found.
  routes->LockItems();
  LONG count = 0;
  routes->get_Count(&count);
  for (LONG i = 0; i < count && found.empty(); ++i) {
    CComPtr<IZorRoute> route;
    // A trading route whose name cannot be read leaves found empty, and the scan goes on to the
    // next.
    if (SUCCEEDED(routes->get_Item(i, &route)) && Trades(route, market)) found = NameOf(route);
  }
  routes->UnlockItems();
  return found;
}

}  // namespace

void CMapMarketToInfo::ValidateRoutingDefaults(IZorRoutes* routes, const char* defaultRoute,
                                               const std::string& brandedRoute) {
  if (!routes) return;
  const CComPtr<IZorRoute> byDefault = Find(routes, defaultRoute ? defaultRoute : "");
  // The default and house routes do not depend on the market, so they are looked up once; the
  // stored route is looked up for each field.
  CComPtr<IZorRoute> house = Find(routes, brandedRoute);
  if (!house) house = Find(routes, "ZORR");
  for (auto& [market, info] : *this) {
    for (std::string* stored : {&info.closingRoute, &info.orderRoute}) {
      std::string name;
      const CComPtr<IZorRoute> own = Find(routes, *stored);
      // The order is the preference. If the stored route no longer trades the market but the
      // default does, the default's name is stored, and the house route is not asked.
      for (IZorRoute* candidate : {own.p, byDefault.p, house.p}) {
        if (Trades(candidate, market)) {
          name = NameOf(candidate);
          break;
        }
      }
      // Reached when no candidate trades the market, or when the chosen one's name could not be
      // read.
      if (name.empty()) name = FirstTrading(routes, market);
      if (name != *stored) *stored = name;
    }
  }
}
