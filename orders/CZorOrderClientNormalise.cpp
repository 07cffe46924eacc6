// The normalisation of inbound messages before their dispatch.
#include "CZorOrderClient.h"

void CZorOrderClient::UpdateOriginalMap(ZORMessage&) {}

void CZorOrderClient::UpdateOrderWithInfo(ZORMessage&) {}

void CZorOrderClient::TranslateMessage(ZORMessage&) {}

void CZorOrderClient::RemapOrderType(ZORMessage&) {}

void CZorOrderClient::SetEventString(ZORMessage&) {}

void CZorOrderClient::CheckContractSize(ZORMessage&) {}

// `result` is nulled before the failure returns, so the caller never keeps a stale account
// pointer; a null `result` is accepted.
HRESULT CZorOrderClient::GetAccountFromMessage(ZORMessage&, IZorAccount** result) {
  if (result) *result = nullptr;
  return E_NOTIMPL;
}

// Neither pointer is read, so both may be null: a defaultValue of 1 gives 1.
int CZorOrderClient::HasFlag(const std::string*, const char*, int defaultValue) { return defaultValue; }

void CZorOrderClient::AddValidRoute(const char*) {}

// Entries already in the caller's vector are dropped, not appended to.
void CZorOrderClient::GetAllRoutesFromPrefs(std::vector<std::string>& out) { out.clear(); }

void CZorOrderClient::UpdateRoutingStatus(const std::string&, const std::string&, BOOL) {}
