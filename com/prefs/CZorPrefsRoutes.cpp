// The route table the login's route document fills, and the per-market
// order defaults the order client and the order-entry windows ask for.
#include <pugixml.hpp>

#include "CZorPrefs.h"
#include "TextTrim.h"
#include "zddll.h"
#include "zorcommon/MarketNames.h"

namespace {
constexpr LONG kDefaultTimeInForce = 10011;  // day
constexpr LONG kDefaultOrderType = 10030;    // limit
}  // namespace

// The document's "ZorRoutes" element - the document's own element or one
// below it - holds one element per route: its name the route's, its text
// the route's information. A later duplicate wins; routes already known
// stay.
void CZorPrefs::ParseRouteXML() {
  ObjectLock lock(*this);
  pugi::xml_document doc;
  if (m_pendingRoutes && !m_pendingRoutes->empty()) {
    const pugi::xml_parse_result parsed = doc.load_buffer(m_pendingRoutes->data(), m_pendingRoutes->size());
    if (!parsed) {
      zd_sev_msg(ZD_CRITICAL, "Error parsing %s", "route XML string");
      return;  // the text stays for another try
    }
  }
  if (!doc.document_element()) {
    zd_msg(ZD_WARNING, "WARNING: no route info available!");
  } else {
    pugi::xml_node routes = doc.child("ZorRoutes");
    if (!routes) routes = doc.document_element().child("ZorRoutes");
    for (pugi::xml_node route : routes.children())
      if (route.type() == pugi::node_element) m_routes[route.name()] = route.text().get();
  }
  m_pendingRoutes.reset();
}

HRESULT CZorPrefs::GetRouteInfo(BSTR routeName, BSTR* info) {
  if (!info) return E_POINTER;
  const std::string name = ZorUtf8FromBstr(routeName);
  ObjectLock lock(*this);
  auto it = m_routes.find(name);
  *info = ZorBstrFromUtf8(it == m_routes.end() ? "" : it->second.c_str());
  return S_OK;
}

HRESULT CZorPrefs::GetAllRoutes(SAFEARRAY** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  ObjectLock lock(*this);
  if (m_routes.empty()) return S_OK;
  SAFEARRAY* names = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(m_routes.size()));
  if (!names) return E_OUTOFMEMORY;
  LONG i = 0;
  for (const auto& route : m_routes) {
    BSTR name = ZorBstrFromUtf8(route.first.c_str());
    HRESULT hr = SafeArrayPutElement(names, &i, name);
    SysFreeString(name);
    if (FAILED(hr)) {
      SafeArrayDestroy(names);
      return hr;
    }
    ++i;
  }
  *result = names;
  return S_OK;
}

MARKETINFO CZorPrefs::MarketInfo(BSTR market) {
  const std::string name = TierMarketToMainMarket(Trim(ZorUtf8FromBstr(market)));
  ObjectLock lock(*this);
  auto it = m_data.markets.find(name);
  if (it != m_data.markets.end()) return it->second;
  MARKETINFO unknown;
  unknown.timeInForce = kDefaultTimeInForce;
  unknown.orderType = kDefaultOrderType;
  return unknown;
}

HRESULT CZorPrefs::get_TimeInForce(BSTR market, LONG* tif) {
  if (!tif) return E_POINTER;
  *tif = MarketInfo(market).timeInForce;
  return S_OK;
}

HRESULT CZorPrefs::get_OrderType(BSTR market, LONG* type) {
  if (!type) return E_POINTER;
  *type = MarketInfo(market).orderType;
  return S_OK;
}

HRESULT CZorPrefs::get_OrderRoute(BSTR market, BSTR* route) {
  if (!route) return E_POINTER;
  *route = ZorBstrFromUtf8(MarketInfo(market).orderRoute.c_str());
  return S_OK;
}

HRESULT CZorPrefs::get_ClosingRoute(BSTR market, BSTR* route) {
  if (!route) return E_POINTER;
  *route = ZorBstrFromUtf8(MarketInfo(market).closingRoute.c_str());
  return S_OK;
}
