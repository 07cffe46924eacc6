// Cuts a received byte stream into whole messages. One framer per connection,
// used by that connection's reader thread only. Native framing: one message
// per "\n"-terminated line. FIX framing: "8=" BeginString, "9=" BodyLength,
// the body, "10=" CheckSum; line breaks between messages are skipped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zoripc {

enum class FrameStatus {
  kMessage,      // Message() holds one
  kNeedMore,     // no whole message buffered yet
  kTooLarge,     // a message is longer than the limit: the stream cannot go on
  kBadFrame,     // the bytes are not a message of this framing: the stream cannot go on
  kBadChecksum,  // one FIX message failed its checksum and was skipped
};

class MessageFramer {
 public:
  enum class Kind { kNative, kFix, kDatagram };
  MessageFramer(Kind kind, uint32_t maxMessage);

  // Room for at least `n` more bytes at WritePtr(); Commit(n) adds them.
  char* WritePtr(size_t n);
  void Commit(size_t n);
  // For datagrams: the datagram ended, so a last line without "\n" is whole.
  void EndOfDatagram();

  // Finds the next message. After kMessage, Message()/Length() name it, with
  // a NUL after it, until the next call to Next.
  FrameStatus Next();
  char* Message() { return m_buffer.data() + m_messageStart; }
  size_t Length() const { return m_messageLength; }
  size_t Buffered() const { return m_tail - m_head; }

 private:
  FrameStatus NextLine();
  FrameStatus NextFix();
  void Restore();

  const Kind m_kind;
  const size_t m_max;
  std::vector<char> m_buffer;
  size_t m_head = 0;  // first unconsumed byte
  size_t m_tail = 0;  // end of the received bytes
  size_t m_scan = 0;  // native: bytes before this hold no "\n"
  bool m_datagramEnded = false;
  // The delivered message and the byte its NUL covers.
  size_t m_messageStart = 0;
  size_t m_messageLength = 0;
  bool m_covered = false;
  char m_coveredByte = 0;
};

}  // namespace zoripc
