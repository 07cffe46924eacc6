// Runs every message waiting in the order module's queue through the client,
// on the calling thread (which must be the queue thread).
#pragma once
#include <memory>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"

inline void DrainQueue(CZorOrderClient& client) {
  while (ZORMessage* next = theApp.GetNextMessage()) {
    std::unique_ptr<ZORMessage> owned(next);
    client.ProcessMessage(*owned);
  }
}
