// Every thread may encode and parse at once: the static tables are read-only
// and each thread has its own codec buffers.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "variant.h"

namespace {

TEST(ZSUITE(Threads), EncodeAndParseAtOnce) {
  constexpr int kThreads = 8, kRounds = 400;
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop goes on changing it; mismatches can be taken by reference
    // because it outlives the threads, which are joined below.
    threads.emplace_back([t, &mismatches] {
      for (int i = 0; i < kRounds; ++i) {
        ZORMessage m;
        m.SetMessageType('O');
        m.SetMessageField(1003, "SYM" + std::to_string(t));
        // Distinct for each thread and round, since kRounds stays below 1000: thread 3 in round 20
        // writes 3020, so text leaking in from another thread shows up as a wrong quantity.
        m.SetMessageField(1002, t * 1000 + i);
        m.SetMessageField(1004, t + 0.25);
        m.SetMessageField(1007, 10043);
        m.SetMessageField(1026, t + 0.5);
        const std::string& native = m.GetMessageDirect();
        ZORMessage back(native.data(), static_cast<int32_t>(native.size()));
        int32_t quantity = 0;
        if (!back.GetMessageField(1002, quantity) || quantity != t * 1000 + i) ++mismatches;
        const std::string& fix = m.GetMessageZORFixDirect();
        ZORMessage fromFix(fix.data(), static_cast<int32_t>(fix.size()));
        std::string symbol;
        if (!fromFix.GetMessageField(1003, symbol) || symbol != "SYM" + std::to_string(t)) ++mismatches;
        // quantity still holds the value from the native parse, so the returned flag must be
        // tested first or a missing field would pass.
        if (!fromFix.GetMessageField(1002, quantity) || quantity != t * 1000 + i) ++mismatches;
        // Eastern time is 4 hours behind UTC in summer and 5 in winter.
        if (ZORMessage::GetETOffset() < 4 || ZORMessage::GetETOffset() > 5) ++mismatches;
      }
    });
  }
  // Joining comes first so that the count is final, and because destroying a joinable std::thread
  // terminates the program.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
