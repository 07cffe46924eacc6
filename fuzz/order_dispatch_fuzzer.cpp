// Feeds arbitrary lines to the order module as its order-server connection
// hands them over, one message a line, to a real order client logged on
// with one loaded account: the dispatch, the normalisation, the per-order
// cache, the open orders, positions, accounts and histories they update, and
// the account's journal. Then reads every property a host can read of what
// the messages left.
#include <cstdint>
#include <string_view>

#include "fuzz_process.h"
#include "order_session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zorfuzz::StartProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  orderfuzz::OrderSession session;
  zorfuzz::ForEachLine(data, size, [&](std::string_view line) { session.FromServer(line); });
  session.ReadBack();
  return 0;
}
