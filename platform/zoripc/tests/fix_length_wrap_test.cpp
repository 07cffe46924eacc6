// A FIX body length too long for 64 bits is too large, not wrapped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "message_framer.h"

TEST(ZorIpcFixFramingLength, LengthPastSixtyFourBitsIsTooLarge) {
  // 2^64 + 20: wrapped, it would announce exactly the 20-byte body that follows.
  std::string frame = "8=FIX.4.1\x01" "9=18446744073709551636\x01" "35=0\x01" "49=SENDER\x01" "56=T\x01";
  ASSERT_EQ(frame.size(), 33u + 20u);
  unsigned sum = 0;
  for (unsigned char c : frame) sum += c;
  const std::string digits = std::to_string(sum % 256 + 1000).substr(1);
  frame += "10=" + digits + "\x01";

  zoripc::MessageFramer framer(zoripc::MessageFramer::Kind::kFix, 1024);
  std::memcpy(framer.WritePtr(frame.size()), frame.data(), frame.size());
  framer.Commit(frame.size());
  EXPECT_EQ(framer.Next(), zoripc::FrameStatus::kTooLarge);
}
