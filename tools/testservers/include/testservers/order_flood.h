// A flood from the order test server: many messages sent one after another
// on one connection from a thread of the server's own, as fast as the
// connection takes them, so a client that stops reading holds it back. It
// may drop the connection part way. Plain values.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "testservers/order_fix.h"

namespace testservers {

struct OrderFlood {
  int64_t count = 0;
  // The n-th message (1-based); by default floodReport(n, account).
  std::function<FixMessage(int64_t n)> message{};
  std::string account = "B:R:C:1";
  // Drop the connection once this many are sent (0: keep it open).
  int64_t dropAfter = 0;
  bool abortive = false;  // the drop resets the connection
  // The send buffer of the server's socket in bytes (the system keeps up to
  // twice it), which bounds what the server has sent that the client has
  // not yet received; 0: the system sizes it.
  int32_t sendBuffer = 0;
};

namespace ordermsg {
// An acknowledgement of the order FLOOD<n>: 35=8 150=0 39=0 17=n 37=FLOOD<n>
// 11=FLOOD<n> 1 55=IBM 54=1 38=100 40=2 44=10 14=0 151=100.
FixMessage floodReport(int64_t n, std::string_view account);
}  // namespace ordermsg

}  // namespace testservers
