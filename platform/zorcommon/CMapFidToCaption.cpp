#include "zorcommon/CMapFidToCaption.h"

#include <algorithm>
#include <iterator>

namespace {
struct Caption {
  LONG code;
  const char* text;
};
// Sorted by code.
constexpr Caption kCaptions[] = {
    {10000, "Buy"},
    {10001, "Sell"},
    {10002, "Short"},
    {10003, "Short Exempt"},
    {10008, "GTC"},
    {10009, "DAY+"},
    {10010, "IOC"},
    {10011, "DAY"},
    {10014, "GTX"},
    {10030, "Limit"},
    {10031, "Market"},
    {10032, "Stop"},
    {10033, "Stop Limit"},
    {10034, "Trailing Stop"},
    {10035, "Conditional Stop"},
    {10036, "Conditional Stop Limit"},
    {10037, "TTO"},
    {10038, "Market-on-Open"},
    {10039, "Market-on-Close"},
    {10040, "Reserve"},
    {10043, "Discretionary"},
    {10044, "Discretionary Reserve"},
    {10046, "Normal"},
    {10047, "All-or-None"},
    {10050, "TTO Limit"},
    {10051, "TTO Market"},
    {10052, "TTO Reserve"},
    {10053, "TTO Stop"},
    {10054, "Trail Limit"},
    {10055, "Trail Market"},
    {10056, "Limit-on-Open"},
    {10057, "Limit-on-Close"},
    {10062, "Pegged"},
    {10063, "VWAP"},
    {10064, "Limit + Stop"},
    {10065, "Trail Stop"},
    {10066, "Pegged Reserve"},
    {10067, "TTO Stop Limit"},
    {10068, "Trail Stop Limit"},
    // The hot keys' actions besides buy and sell.
    {20030, "Bid"},
    {20031, "Offer"},
    {20032, "Cancel Orders (Symbol/Account)"},
    {20033, "Cancel All Orders (Account)"},
    {20034, "Close Position"},
    {20035, "Close All Positions (Account)"},
};
static_assert(std::is_sorted(std::begin(kCaptions), std::end(kCaptions),
                             [](const Caption& a, const Caption& b) { return a.code < b.code; }));
}  // namespace

const CMapFidToCaption& CMapFidToCaption::GetStaticMap() {
  static const CMapFidToCaption map;
  return map;
}

const char* CMapFidToCaption::operator[](LONG code) const {
  const Caption* found = std::lower_bound(std::begin(kCaptions), std::end(kCaptions), code,
                                          [](const Caption& c, LONG wanted) { return c.code < wanted; });
  return found != std::end(kCaptions) && found->code == code ? found->text : "";
}
