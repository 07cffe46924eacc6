// The order checks of placement and replacement.
#include "CExceptionMsg.h"
#include "CZorOrderClient.h"

// No check here reads its arguments or throws: the two that return int give 0 for every price and
// quantity, and messages and trigger times come back unchanged.
int CZorOrderClient::ValidatePrice(const char*, const double&, double, int) { return 0; }
int CZorOrderClient::ValidateQuantity(enumSecurityType, const char*, LONG, LONG, int) { return 0; }
void CZorOrderClient::ValidateAcctSecurityType(IZorAccount*, enumSecurityType) {}
void CZorOrderClient::ValidateTriggerTimes(LONG, IZorRoute*, CZorDateTime&, CZorDateTime&) {}
void CZorOrderClient::UpdateOrderTimeInForce(ZORMessage&) {}
void CZorOrderClient::SetOrderTagAndCheckPrice(ZORMessage&) {}
// Two for every symbol, null included, since the pointer is not read.
int CZorOrderClient::GetMinDecPlaces(const char*) { return 2; }
