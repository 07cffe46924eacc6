// The per-market order defaults: for each market the closing route, the
// order route, the time in force and the order type. Plain values, owned
// by the preferences data and guarded by the preferences object's lock.
#pragma once
#include <iterator>
#include <map>
#include <string>

#include "win/wintypes.h"

class CXMLArchive;
struct IZorRoutes;

struct MARKETINFO {
  std::string closingRoute;
  std::string orderRoute;
  LONG timeInForce = 10011;  // day
  LONG orderType = 10030;    // limit
  bool operator==(const MARKETINFO&) const = default;
};

// A copy or an assignment copies every market; the order is the names'.
class CMapMarketToInfo : public std::map<std::string, MARKETINFO> {
 public:
  // The known markets, in the order the document reads them.
  static constexpr const char* sm_szMarkets[] = {"NAS",   "NYSE", "AMEX",  "OTCBB", "CME",   "CBT", "OPRA",
                                                 "CDN",   "FX",   "NYMEX", "EUREX", "COMEX", "ICE"};
  static constexpr int kMarketCount = static_cast<int>(std::size(sm_szMarkets));

  // Every known market with the default MARKETINFO.
  CMapMarketToInfo();

  static bool IsAcceptedOrderType(LONG code);
  static bool IsAcceptedTimeInForce(LONG code);
  // "closing,order,orderType,timeInForce".
  static std::string TextOf(const MARKETINFO& info);
  // The defaults a market's text gives: routes from the first two pieces
  // (a former house route code becomes brandedRoute), order type and time
  // in force from the third and fourth, each replaced by the default when
  // it is not an accepted code. A text of one piece gives the defaults.
  static MARKETINFO FromText(const std::string& text, const std::string& brandedRoute);

  // Writes the section `name` (every market in map order) or reads the known
  // markets from it, as the archive stores or loads; markets not known keep
  // their entries.
  void Serialize(CXMLArchive& ar, const char* name, const std::string& brandedRoute);
  void Write(CXMLArchive& ar, const char* name) const;
  void Read(const CXMLArchive& ar, const char* name, const std::string& brandedRoute);

  // After the order client's logon: each stored route that the user may no
  // longer use for its market is replaced by the first route that trades
  // the market among the stored route, defaultRoute, the branded route (or
  // "ZORR" when there is none of that name) and then the collection's
  // routes in order; by an empty name when none does. Called on the session
  // manager's thread under the preferences object's lock; takes the
  // collection's item lock for the scan. Nothing changes without routes.
  void ValidateRoutingDefaults(IZorRoutes* routes, const char* defaultRoute, const std::string& brandedRoute);
};
