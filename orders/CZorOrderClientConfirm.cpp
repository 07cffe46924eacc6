// The confirmation texts of new orders.
#include "CExceptionMsg.h"
#include "CZorOrderClient.h"

// Each builder returns an empty string whatever it is given; none reads a message or the object's
// state, so calls need no lock and no order.
std::string CZorOrderClient::FormatStandardConfirm(LONG, LONG, const char*, LONG, const char*, const char*,
                                                   const char*) {
  // The braces build an empty std::string, so the caller gets a valid object of length 0.
  return {};
}
std::string CZorOrderClient::FormatMatConfirm(int, const char*, LONG, LONG, const char*, LONG, const char*, LONG,
                                              const char*, const char*, const char*) {
  return {};
}
std::string CZorOrderClient::FormatTTOConfirmAndValidatePrices(const char*, LONG, LONG, LONG, const char*,
                                                               const char*, const double&, const double&,
                                                               const double&, int) {
  // The three prices arrive by reference and are not compared, so no combination of them raises
  // CExceptionMsg here.
  return {};
}
std::string CZorOrderClient::FormatMatTTOConfirmAndValidatePrices(LONG, LONG, const char*, const char*,
                                                                  const double&, const double&, const double&, int) {
  return {};
}
std::string CZorOrderClient::FormatMatPlusTTOConfirmAndValidatePrices(LONG, LONG, const char*, const char*,
                                                                      const char*, const double&, const double&,
                                                                      const double&, int) {
  return {};
}
std::string CZorOrderClient::FormatVWAPSuffix(ZORMessage&) { return {}; }
// Static, so there is no object state to draw on; prefText is not copied into the result.
std::string CZorOrderClient::FormatConfirmSuffix(LONG, ZORMessage&, const std::string&) { return {}; }
