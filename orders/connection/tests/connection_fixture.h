// What the connection tests share: the order test server on a loopback port,
// the module's queue read directly (no queue thread runs in these tests),
// and the wire text checked independently of the client's codec.
#pragma once
#include <gtest/gtest.h>

#include <zortest/log_record.h>
#include <zortest/following_wall.h>
#include <zortest/signal.h>

#include <memory>
#include <optional>
#include <string>

#include "CZorOrdersApp.h"
#include "ZORMessage.h"
#include "testservers/order_server.h"

namespace ordertest {

using namespace testservers;

// The next message the connection queued for the queue thread, waiting at
// most timeoutMs.
inline std::unique_ptr<ZORMessage> NextQueued(int timeoutMs = 10000) {
  std::unique_ptr<ZORMessage> next;
  zortest::WaitUntil([&] { return (next.reset(theApp.GetNextMessage()), next != nullptr); }, timeoutMs);
  return next;
}

// Sum of the bytes modulo 256, as three digits.
inline std::string Checksum(std::string_view bytes) {
  unsigned sum = 0;
  for (unsigned char c : bytes) sum += c;
  char text[4];
  std::snprintf(text, sizeof text, "%03u", sum % 256);
  return text;
}

// Checks a FIX line (without its "\n") against its own 9 and 10: the body
// length counted from after the 9 field to the 10 field, the checksum over
// every byte before "10=".
inline void ExpectFrameHolds(const std::string& line) {
  SCOPED_TRACE(line);
  ASSERT_EQ(line.rfind("8=FIX.4.1\x01" "9=", 0), 0u);
  const size_t bodyStart = line.find('\x01', 12) + 1;
  const size_t trailer = line.rfind("\x01" "10=") + 1;
  ASSERT_NE(trailer, 0u);
  const int declared = std::stoi(line.substr(12, bodyStart - 13));
  EXPECT_EQ(declared, static_cast<int>(trailer - bodyStart));
  EXPECT_EQ(line.substr(trailer + 3, 4), Checksum(std::string_view(line).substr(0, trailer)) + "\x01");
  EXPECT_EQ(line.size(), trailer + 7) << "nothing after the checksum's SOH";
}

// A new order as the order entry builds it: the account in its ';' form.
inline ZORMessage Order(int32_t orderType = 10030) {
  ZORMessage m;
  m.SetMessageType('O');
  m.SetMessageField(1000, "tok-1");
  m.SetMessageField(1001, 10000);
  m.SetMessageField(1002, 100);
  m.SetMessageField(1003, "IBM");
  m.SetMessageField(1004, 101.25);
  m.SetMessageField(1005, 10011);
  m.SetMessageField(1007, orderType);
  m.SetMessageField(1012, "1;2;3;4");
  return m;
}

class OrderServerTest : public ::testing::Test {
 protected:
  OrderServerTest() : server(Options()) {}
  // The client stamps its messages with the wall clock a test may set.
  static OrderServerOptions Options() {
    OrderServerOptions options;
    options.clientClock = zortest::WallNow;
    return options;
  }
  void SetUp() override { server.start(); }
  void TearDown() override {
    server.stop();
    theApp.EmptyQueues();
  }

  std::string Digest() const { return orderPasswordDigest(kOrderTestPassword); }

  OrderServer server;
};

}  // namespace ordertest
