/*
 * Received bytes stay in one growing buffer and messages are framed in place, never copied out. A
 * reader takes room from WritePtr, fills it, calls Commit, then calls Next repeatedly until it
 * answers kNeedMore or a status that ends the stream. Next lays a NUL over the byte after a
 * message, which may be the first byte of the following one, so Next and WritePtr both put that
 * byte back before anything else. A pointer from Message() therefore holds only until either is
 * called again.
 */
#include "message_framer.h"

#include <algorithm>
#include <cstring>

namespace zoripc {
namespace {
constexpr char kSoh = '\x01';
// "10=" three digits SOH.
constexpr size_t kTrailer = 7;
// "8=FIX.4.1" SOH "9=" and a body length of up to ten digits fit in this.
constexpr size_t kMaxHeader = 40;

bool Digits(const char* p, size_t n) {
  return n > 0 && std::all_of(p, p + n, [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

MessageFramer::MessageFramer(Kind kind, uint32_t maxMessage) : m_kind(kind), m_max(maxMessage) {}

char* MessageFramer::WritePtr(size_t n) {
  Restore();
  if (m_head > 0 && m_head == m_tail) m_head = m_tail = m_scan = 0;
  // Keep one byte spare for the NUL after a message that ends the buffer.
  if (m_tail + n + 1 > m_buffer.size()) {
    // Slides the unconsumed bytes to the front before growing: head 100, scan 120, tail 130 become
    // 0, 20, 30.
    if (m_head > 0) {
      std::memmove(m_buffer.data(), m_buffer.data() + m_head, m_tail - m_head);
      m_tail -= m_head;
      // FIX framing never advances m_scan, so it can lie behind m_head, where a plain subtraction
      // would wrap.
      m_scan = m_scan > m_head ? m_scan - m_head : 0;
      m_head = 0;
    }
    if (m_tail + n + 1 > m_buffer.size()) m_buffer.resize(m_tail + n + 1);
  }
  return m_buffer.data() + m_tail;
}

void MessageFramer::Commit(size_t n) {
  m_tail += n;
  // More bytes mean the last line may still be growing, so it must not count as whole until
  // EndOfDatagram is called again.
  m_datagramEnded = false;
}

void MessageFramer::EndOfDatagram() { m_datagramEnded = true; }

void MessageFramer::Restore() {
  if (m_covered) {
    m_buffer[m_messageStart + m_messageLength] = m_coveredByte;
    m_covered = false;
  }
}

FrameStatus MessageFramer::Next() {
  Restore();
  const FrameStatus status = m_kind == Kind::kFix ? NextFix() : NextLine();
  if (status == FrameStatus::kMessage) {
    // The buffer always has a byte past the data, so the NUL fits.
    char& after = m_buffer[m_messageStart + m_messageLength];
    // With "a\nb\n" buffered, delivering "a\n" covers the 'b'.
    m_coveredByte = after;
    after = '\0';
    m_covered = true;
  }
  return status;
}

FrameStatus MessageFramer::NextLine() {
  if (m_scan < m_head) m_scan = m_head;
  const char* begin = m_buffer.data();
  const void* found = m_scan < m_tail ? std::memchr(begin + m_scan, '\n', m_tail - m_scan) : nullptr;
  size_t end;
  if (found) {
    end = static_cast<size_t>(static_cast<const char*>(found) - begin) + 1;
  } else if (m_kind == Kind::kDatagram && m_datagramEnded && m_tail > m_head) {
    end = m_tail;
  } else {
    // Remembers how far the search got, so the next call looks only at new bytes.
    m_scan = m_tail;
    // Gives up without waiting for the "\n": with a limit of 4, "abcd" still waits, but a fifth
    // byte of any value is too much.
    return m_tail - m_head > m_max ? FrameStatus::kTooLarge : FrameStatus::kNeedMore;
  }
  if (end - m_head > m_max) return FrameStatus::kTooLarge;
  m_messageStart = m_head;
  m_messageLength = end - m_head;
  m_head = m_scan = end;
  return FrameStatus::kMessage;
}

// Keeps no parse state: each call starts again at m_head, which passes a message only once all of
// it has arrived and its trailer has the right form.
FrameStatus MessageFramer::NextFix() {
  const char* b = m_buffer.data();
  while (m_head < m_tail && (b[m_head] == '\n' || b[m_head] == '\r')) ++m_head;
  const size_t available = m_tail - m_head;
  const char* p = b + m_head;
  // BeginString field.
  if (available < 2) return FrameStatus::kNeedMore;
  if (p[0] != '8' || p[1] != '=') return FrameStatus::kBadFrame;
  const char* soh = static_cast<const char*>(std::memchr(p, kSoh, std::min(available, kMaxHeader)));
  if (!soh) return available >= kMaxHeader ? FrameStatus::kBadFrame : FrameStatus::kNeedMore;
  // BodyLength field.
  const size_t lengthField = static_cast<size_t>(soh - p) + 1;
  const size_t rest = available - lengthField;
  const char* q = p + lengthField;
  if (rest < 2) return FrameStatus::kNeedMore;
  if (q[0] != '9' || q[1] != '=') return FrameStatus::kBadFrame;
  // "8=FIX.4.1" and its SOH take 10 bytes, which leaves 30 for the length field.
  const size_t window = kMaxHeader - lengthField;  // the whole header fits in kMaxHeader
  const char* soh2 = static_cast<const char*>(std::memchr(q, kSoh, std::min(rest, window)));
  if (!soh2) return rest >= window ? FrameStatus::kBadFrame : FrameStatus::kNeedMore;
  if (!Digits(q + 2, static_cast<size_t>(soh2 - q) - 2)) return FrameStatus::kBadFrame;
  uint64_t bodyLength = 0;
  // Held just past the cap, so a length of many digits cannot wrap to a small one.
  for (const char* d = q + 2; d < soh2; ++d)
    bodyLength = std::min<uint64_t>(bodyLength * 10 + static_cast<uint64_t>(*d - '0'), uint64_t{m_max} + 1);
  const size_t header = static_cast<size_t>(soh2 - p) + 1;
  // The limit covers header and trailer too: a 14-byte header and a 5-byte body make 26 bytes in
  // all.
  if (bodyLength > m_max || header + bodyLength + kTrailer > m_max) return FrameStatus::kTooLarge;
  const size_t total = header + static_cast<size_t>(bodyLength) + kTrailer;
  if (available < total) return FrameStatus::kNeedMore;
  // CheckSum field: the byte sum of everything before it, modulo 256.
  const char* trailer = p + header + bodyLength;
  if (std::memcmp(trailer, "10=", 3) != 0 || !Digits(trailer + 3, 3) || trailer[6] != kSoh)
    return FrameStatus::kBadFrame;
  unsigned sum = 0;
  for (const char* c = p; c < trailer; ++c) sum += static_cast<unsigned char>(*c);
  const unsigned expected = static_cast<unsigned>((trailer[3] - '0') * 100 + (trailer[4] - '0') * 10 + (trailer[5] - '0'));
  const size_t start = m_head;
  // Consumed before the sum is compared, so after kBadChecksum the next call starts at the
  // following message.
  m_head += total;
  if (sum % 256 != expected) return FrameStatus::kBadChecksum;
  m_messageStart = start;
  m_messageLength = total;
  return FrameStatus::kMessage;
}

}  // namespace zoripc
