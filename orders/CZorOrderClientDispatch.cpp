// The inbound dispatch of order-server and internal messages on the queue
// thread, and the per-order cache it keeps.
#include "CZorOrderClient.h"

void CZorOrderClient::ProcessMessage(ZORMessage&) {}

void CZorOrderClient::ProcessMessage2(ZORMessage&) {}

void CZorOrderClient::ProcessReplaceAck(ZORMessage&) {}

void CZorOrderClient::LogMessage(char, ZORMessage&) {}

void CZorOrderClient::EmptyOrderMaps() {
  for (auto& entry : m_mapOrders) delete entry.second;
  m_mapOrders.clear();
  m_mapAliases.clear();
}

void CZorOrderClient::EndAllJournaling() {}
