// A real order client for the fuzzers of what the order module reads: its
// own accounts, open orders, positions, order histories and routes, made
// afresh for each input and logged on with one loaded account. The fuzzer's
// thread stands in for the queue thread (the client's own is stopped): each
// message is dispatched there and then, followed by whatever the handling
// queued. The loading window, the administrative channel and the session
// manager's alerts do nothing (windows, another server, another module).
// The process is one of zorfuzz::StartProcess (fuzz_process.h), so an input
// does the same whenever it runs; the data folder is emptied after each.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CZorOrderClient.h"
#include "com/atlcom.h"

namespace orderfuzz {

// The session's user and its one loaded account (key as the server writes it).
inline constexpr const char* kUser = "fuzz";
inline constexpr const char* kAccount = "FZ:BR:CU:AC1";

class OrderSession {
 public:
  // `journal`: today's journal of the account before it loads (none: empty).
  explicit OrderSession(std::string_view journal = {});
  ~OrderSession();
  OrderSession(const OrderSession&) = delete;
  OrderSession& operator=(const OrderSession&) = delete;

  CZorOrderClient& Client() { return *m_client; }
  // One text as the order server's connection hands it over (without its
  // "\n"); what the connection does not queue is dropped.
  void FromServer(std::string_view line);
  // One request of the module itself (native text).
  void Internal(std::string_view native);
  // The queue thread's round: every queued message, server and local API.
  void Drain();
  // Reads, as a host would, every property of the client's accounts, open
  // orders, positions, order histories and routes.
  void ReadBack();

 private:
  CComObject<CZorOrderClient>* m_client = nullptr;
};

}  // namespace orderfuzz
