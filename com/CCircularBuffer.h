// CCircularBuffer: a receive buffer that cuts complete FIX or FIXML messages
// out of a byte stream. Unused by the suite; one thread at a time.
#pragma once
#include <vector>

#include "win/wintypes.h"

class CCircularBuffer {
 public:
  explicit CCircularBuffer(LONG capacity);

  // Appends bytes after the unread ones; false when they do not fit.
  bool Append(const char* bytes, LONG length);
  // The length of the complete message at the read position, 0 when none
  // (the unread bytes are then moved to the front).
  LONG NextFIXTokenSize();
  // Moves the unread bytes to the start of the array.
  void ShiftResidue();
  // Consumes length bytes at the read position.
  void Consume(LONG length);
  const char* ReadPosition() const { return m_buffer.data() + m_read; }
  LONG Unread() const { return m_unread; }

 private:
  LONG m_read = 0;
  LONG m_unread = 0;
  LONG m_capacity;
  LONG m_residue = 0;
  std::vector<char> m_buffer;  // capacity + 1 bytes
};
