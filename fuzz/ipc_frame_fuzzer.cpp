// Feeds arbitrary bytes to the transport's framer, as a socket hands them
// over: in reads of the sizes the input's head gives. The first byte picks
// the framing (native lines, FIX, datagrams), the second the message limit,
// the next four the read sizes; the rest is the stream. Every message must be
// whole, within the limit and NUL-ended, and a stream must frame the same
// however it is cut into reads. A failed check aborts, which libFuzzer
// reports as a crash.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "message_framer.h"

namespace {

using zoripc::FrameStatus;
using zoripc::MessageFramer;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "framing check failed: %s\n", what);
  std::abort();
}

struct Event {
  FrameStatus status;
  std::string message;  // kMessage only
  bool operator==(const Event&) const = default;
};

// Checks one delivered message against the framing's rules.
void CheckMessage(MessageFramer::Kind kind, const char* message, size_t length, size_t max, bool datagramEnd) {
  Require(length > 0 && length <= max, "message length within the limit");
  Require(message[length] == '\0', "NUL after the message");
  const std::string_view text(message, length);
  if (kind != MessageFramer::Kind::kFix) {
    const size_t nl = text.find('\n');
    Require(nl == length - 1 || (nl == std::string_view::npos && datagramEnd), "one line per message");
    return;
  }
  Require(text.starts_with("8=") && length >= 7 && text.substr(length - 7, 3) == "10=" && text.back() == '\x01',
          "FIX message from BeginString to CheckSum");
  const size_t lengthField = text.find("\x01" "9=");
  Require(lengthField != std::string_view::npos, "FIX BodyLength");
  const size_t bodyStart = text.find('\x01', lengthField + 1) + 1;
  Require(std::stoull(std::string(text.substr(lengthField + 3, bodyStart - lengthField - 4))) ==
              length - 7 - bodyStart,
          "FIX BodyLength value");
  unsigned sum = 0;
  for (size_t i = 0; i < length - 7; ++i) sum += static_cast<unsigned char>(text[i]);
  Require(static_cast<unsigned>(std::stoul(std::string(text.substr(length - 4, 3)))) == sum % 256,
          "FIX CheckSum value");
}

// Runs the framer over the stream in reads of the given sizes (cycled);
// returns what it delivered, the last event the one that ended the stream.
std::vector<Event> Frame(MessageFramer::Kind kind, size_t max, std::string_view stream,
                         const std::vector<size_t>& reads) {
  MessageFramer framer(kind, static_cast<uint32_t>(max));
  std::vector<Event> events;
  std::string delivered;  // native and datagram: the messages, joined
  size_t at = 0;
  for (size_t r = 0; at < stream.size(); ++r) {
    const size_t n = std::min(reads[r % reads.size()], stream.size() - at);
    // A read asks for more room than it fills, as a receive does.
    std::memcpy(framer.WritePtr(n + (r % 7) * 512), stream.data() + at, n);
    framer.Commit(n);
    at += n;
    if (kind == MessageFramer::Kind::kDatagram) framer.EndOfDatagram();
    for (;;) {
      const FrameStatus status = framer.Next();
      if (status == FrameStatus::kNeedMore) break;
      if (status != FrameStatus::kMessage) {
        events.push_back({status, {}});
        if (status == FrameStatus::kBadChecksum) continue;
        return events;
      }
      CheckMessage(kind, framer.Message(), framer.Length(), max, kind == MessageFramer::Kind::kDatagram);
      events.push_back({status, std::string(framer.Message(), framer.Length())});
      if (kind != MessageFramer::Kind::kFix) delivered += events.back().message;
      Require(framer.Buffered() <= at, "buffered bytes were received");
    }
    if (kind != MessageFramer::Kind::kFix)
      Require(stream.substr(0, delivered.size()) == delivered, "lines are the stream's bytes in order");
  }
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6 || size > (1u << 20)) return 0;
  const auto kind = static_cast<MessageFramer::Kind>(data[0] % 3);
  const size_t max = data[1] == 255 ? size_t{1} << 20 : 1 + size_t{data[1]} * 8;
  std::vector<size_t> reads;
  for (int i = 2; i < 6; ++i) reads.push_back(1 + data[i]);
  const std::string_view stream(reinterpret_cast<const char*>(data + 6), size - 6);
  const std::vector<Event> cut = Frame(kind, max, stream, reads);
  // A stream frames the same in one read as in many.
  if (kind != MessageFramer::Kind::kDatagram)
    Require(Frame(kind, max, stream, {stream.size() + 1}) == cut, "the reads change the framing");
  return 0;
}
