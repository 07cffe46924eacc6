/*
 * Keeps one position in a record set whose size the caller passes to each call. Because positions
 * count from the oldest record, a live record appended at the end leaves the cursor on the same
 * record.
 */
#include "HistCursor.h"

HRESULT HistCursor::Next(LONG count) {
  if (count <= 0) return E_FAIL;
  // A fresh cursor is put just before the newest record, so the step below lands on count - 1.
  if (m_pos == -1) m_pos = count;
  if (Eof(count)) return E_FAIL;
  --m_pos;
  return S_OK;
}

HRESULT HistCursor::Previous(LONG count) {
  if (count <= 0 || Bof(count)) return E_FAIL;
  // From the newest record this steps to count, where Bof holds and Record gives -1.
  m_pos = m_pos == -1 ? 0 : m_pos + 1;
  return S_OK;
}

HRESULT HistCursor::First(LONG count) {
  if (count <= 0) return E_FAIL;
  m_pos = count - 1;
  return S_OK;
}

HRESULT HistCursor::Last(LONG count) {
  if (count <= 0) return E_FAIL;
  m_pos = 0;
  return S_OK;
}

HRESULT HistCursor::PutIndex(LONG count, LONG value) {
  if (count <= 0) return E_FAIL;
  if (value < 0) return First(count);
  if (value < count) {
    // The value counts from 0 at the newest: with 10 records, 2 gives position 7, which Index
    // reports as 3.
    m_pos = count - 1 - value;
    return S_OK;
  }
  return Last(count);
}

LONG HistCursor::Index(LONG count) const { return count <= 0 ? -1 : count - m_pos; }

VARIANT_BOOL HistCursor::Bof(LONG count) const { return count <= 0 || m_pos > count - 1 ? VARIANT_TRUE : VARIANT_FALSE; }

VARIANT_BOOL HistCursor::Eof(LONG count) const { return count <= 0 || m_pos == 0 ? VARIANT_TRUE : VARIANT_FALSE; }
