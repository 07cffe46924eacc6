/*
 * Runs MessageFramer on its own, with no sockets, over chunked input for the native, datagram and
 * FIX kinds. Feed plays the part of a reader: it writes a chunk into the framer's buffer, commits
 * it, then drains Next until no further frame comes out, and returns the messages with the last
 * status. The table tests compare that Outcome with the expected one, so how bytes are split into
 * chunks is part of each case.
 */
#include "message_framer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fix_text.h"

namespace {

using zoripc::FrameStatus;
using zoripc::MessageFramer;

struct Outcome {
  // Complete messages in delivery order, copied out because the framer's buffer is written again
  // for the next chunk.
  std::vector<std::string> messages;
  // Status of the final Next call; kNeedMore also stands when no chunk was fed at all.
  FrameStatus last = FrameStatus::kNeedMore;
  int badChecksums = 0;
};

// Feeds the chunks in order and collects what the framer hands out; each
// message must be followed by a NUL.
Outcome Feed(MessageFramer::Kind kind, uint32_t max, const std::vector<std::string>& chunks) {
  MessageFramer framer(kind, max);
  Outcome out;
  for (const std::string& chunk : chunks) {
    // WritePtr must be asked for the chunk's size before the copy, and Commit then makes those
    // bytes visible to Next.
    std::memcpy(framer.WritePtr(chunk.size()), chunk.data(), chunk.size());
    framer.Commit(chunk.size());
    if (kind == MessageFramer::Kind::kDatagram) framer.EndOfDatagram();
    for (;;) {
      out.last = framer.Next();
      // A bad checksum costs only the one frame, so draining goes on; the good frame behind it
      // must still come out.
      if (out.last == FrameStatus::kBadChecksum) {
        ++out.badChecksums;
        continue;
      }
      if (out.last != FrameStatus::kMessage) break;
      EXPECT_EQ(framer.Message()[framer.Length()], '\0');
      out.messages.emplace_back(framer.Message(), framer.Length());
    }
    // These two statuses end the stream: the remaining chunks are not fed, and the status stays in
    // last for the caller to check.
    if (out.last == FrameStatus::kTooLarge || out.last == FrameStatus::kBadFrame) break;
  }
  return out;
}

struct NativeCase {
  const char* name;
  std::vector<std::string> chunks;
  uint32_t max;
  std::vector<std::string> messages;
  FrameStatus last;
};

TEST(ZorIpcNativeFraming, Cases) {
  // 15 letters and the newline make 16 bytes, exactly the cap used below, so the newline counts
  // towards the size. One more "x" gives 17 and kTooLarge. Without a newline, two chunks of 10
  // reach 20 and fail on the second chunk.
  const std::string atCap = std::string(15, 'x') + "\n";
  const NativeCase cases[] = {
      {"two in one write", {"A|1=2;\nB|3=4;\n"}, 100, {"A|1=2;\n", "B|3=4;\n"}, FrameStatus::kNeedMore},
      {"one over three writes", {"C|5=", "6;", "\n"}, 100, {"C|5=6;\n"}, FrameStatus::kNeedMore},
      {"partial stays buffered", {"D|1=1;\nE|"}, 100, {"D|1=1;\n"}, FrameStatus::kNeedMore},
      {"empty line is a message", {"\n"}, 100, {"\n"}, FrameStatus::kNeedMore},
      {"at the cap", {atCap}, 16, {atCap}, FrameStatus::kNeedMore},
      {"over the cap with its newline", {"x" + atCap}, 16, {}, FrameStatus::kTooLarge},
      {"over the cap before any newline", {std::string(10, 'y'), std::string(10, 'y')}, 16, {},
       FrameStatus::kTooLarge},
      {"message after one at the cap", {atCap + "F|\n"}, 16, {atCap, "F|\n"}, FrameStatus::kNeedMore},
  };
  for (const NativeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = Feed(MessageFramer::Kind::kNative, c.max, c.chunks);
    EXPECT_EQ(out.messages, c.messages);
    EXPECT_EQ(out.last, c.last);
  }
}

// Sends 10000 lines of 15 bytes, 150000 in all, through a framer capped at 64. Each line is
// drained before the next is written, so nothing may be left buffered at the end.
TEST(ZorIpcNativeFraming, LongStreamReusesItsBuffer) {
  MessageFramer framer(MessageFramer::Kind::kNative, 64);
  const std::string line = "M|1=123456789;\n";
  int delivered = 0;
  for (int i = 0; i < 10000; ++i) {
    std::memcpy(framer.WritePtr(line.size()), line.data(), line.size());
    framer.Commit(line.size());
    while (framer.Next() == FrameStatus::kMessage) ++delivered;
  }
  EXPECT_EQ(delivered, 10000);
  EXPECT_EQ(framer.Buffered(), 0u);
}

// Feed ends the datagram after each chunk, so "Q|3=4;" is delivered as it stands and is not joined
// to the "Q|5=6;\n" of the next datagram.
TEST(ZorIpcDatagramFraming, LastLineWithoutNewlineIsWhole) {
  const Outcome out = Feed(MessageFramer::Kind::kDatagram, 100, {"Q|1=2;\nQ|3=4;", "Q|5=6;\n"});
  EXPECT_EQ(out.messages, (std::vector<std::string>{"Q|1=2;\n", "Q|3=4;", "Q|5=6;\n"}));
}

TEST(ZorIpcFixFraming, Cases) {
  // The literals are split after \x01 because a hex escape takes in every hex digit that follows;
  // unsplit, the "55" would become part of the escape.
  const std::string a = FixText("35=D\x01" "55=IBM\x01");
  const std::string b = FixText("35=8\x01" "150=2\x01");
  // Delivered without the line break that follows each text.
  const std::string aFrame = a.substr(0, a.size() - 1), bFrame = b.substr(0, b.size() - 1);
  // The cap is measured on the frame without its trailing line break: a cap of aFrame.size()
  // passes although the input is a byte longer, and one less fails. The body length 99999999999
  // does not fit in 32 bits and must end as kTooLarge, not wrap to a small number.
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    uint32_t max;
    std::vector<std::string> messages;
    FrameStatus last;
    int badChecksums;
  } cases[] = {
      {"two in one write", {a + b}, 1024, {aFrame, bFrame}, FrameStatus::kNeedMore, 0},
      {"one byte at a time", [&] {
         std::vector<std::string> bytes;
         // One chunk per character, so Next is called at every possible split point of the frame.
         for (char c : a) bytes.emplace_back(1, c);
         return bytes;
       }(), 1024, {aFrame}, FrameStatus::kNeedMore, 0},
      {"wrong checksum skipped", {FixText("35=D\x01", 1) + b}, 1024, {bFrame}, FrameStatus::kNeedMore, 1},
      {"at the cap", {a}, static_cast<uint32_t>(aFrame.size()), {aFrame}, FrameStatus::kNeedMore, 0},
      {"over the cap", {a}, static_cast<uint32_t>(aFrame.size() - 1), {}, FrameStatus::kTooLarge, 0},
      {"huge body length", {"8=FIX.4.1\x01" "9=99999999999\x01"}, 1024, {}, FrameStatus::kTooLarge, 0},
      {"not FIX", {"A|1=2;\n"}, 1024, {}, FrameStatus::kBadFrame, 0},
      {"body length not a number", {"8=FIX.4.1\x01" "9=1x\x01"}, 1024, {}, FrameStatus::kBadFrame, 0},
      {"trailer missing where the length says", {FixText("35=D\x01").replace(12, 1, "4")}, 1024, {},
       FrameStatus::kBadFrame, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = Feed(MessageFramer::Kind::kFix, c.max, c.chunks);
    EXPECT_EQ(out.messages, c.messages);
    EXPECT_EQ(out.last, c.last);
    EXPECT_EQ(out.badChecksums, c.badChecksums);
  }
}

}  // namespace
