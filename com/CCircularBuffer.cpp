/*
 * Keeps the unread bytes in one flat array and moves them to the front when room runs out, instead
 * of wrapping round. NextFIXTokenSize measures a complete message and Consume steps past it.
 * Append and NextFIXTokenSize may both move the bytes, so ReadPosition must be taken again after
 * them.
 */
#include "CCircularBuffer.h"

#include <cstring>

CCircularBuffer::CCircularBuffer(LONG capacity)
    : m_capacity(capacity < 0 ? 0 : capacity), m_buffer(static_cast<size_t>(m_capacity) + 1, '\0') {}

bool CCircularBuffer::Append(const char* bytes, LONG length) {
  if (length < 0) return false;
  // Compared as room left, so that no length can overflow the sum.
  if (length > m_capacity - m_read - m_unread) ShiftResidue();
  if (length > m_capacity - m_unread) return false;
  std::memcpy(m_buffer.data() + m_read + m_unread, bytes, static_cast<size_t>(length));
  m_unread += length;
  return true;
}

LONG CCircularBuffer::NextFIXTokenSize() {
  const char* p = m_buffer.data() + m_read;
  static constexpr char kFixmlEnd[] = "/FIXML>";
  const LONG endLength = sizeof kFixmlEnd - 1;
  for (LONG i = 0; i < m_unread; ++i) {
    if (p[i] == '\x01' && i + 3 < m_unread && std::memcmp(p + i + 1, "10=", 3) == 0) {
      // For "8=X", SOH, "10=123", SOH, i is 3, the search starts at 7, finds the SOH at 10 and
      // returns 11.
      for (LONG j = i + 4; j < m_unread; ++j)
        if (p[j] == '\x01') return j + 1;
      break;  // the checksum field is not complete yet
    }
    if (p[i] == '/' && i + endLength <= m_unread && std::memcmp(p + i, kFixmlEnd, endLength) == 0)
      return i + endLength;
  }
  ShiftResidue();
  return 0;
}

void CCircularBuffer::ShiftResidue() {
  if (m_read > 0 && m_unread > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_read, static_cast<size_t>(m_unread));
  m_residue = m_unread;
  m_read = 0;
}

void CCircularBuffer::Consume(LONG length) {
  if (length < 0) return;
  if (length > m_unread) length = m_unread;
  m_read += length;
  m_unread -= length;
}
