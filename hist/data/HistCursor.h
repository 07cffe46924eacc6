// The cursor of a record set. Positions count from the oldest record (0) to
// the newest (count - 1); -1 stands on nothing yet. "First" is the newest
// record and Next walks towards older ones. Eof already holds on the oldest
// record and Index counts from the newest (First 1, Last count), as callers
// of these objects expect. The owner's lock guards it.
#pragma once
#include "com/comtypes.h"

class HistCursor {
 public:
  // Each fails with E_FAIL without records.
  HRESULT Next(LONG count);
  HRESULT Previous(LONG count);
  HRESULT First(LONG count);
  HRESULT Last(LONG count);
  HRESULT PutIndex(LONG count, LONG value);

  LONG Index(LONG count) const;
  VARIANT_BOOL Bof(LONG count) const;
  VARIANT_BOOL Eof(LONG count) const;

  // The position of the record under the cursor, or -1 when it stands on none.
  LONG Record(LONG count) const { return m_pos >= 0 && m_pos < count ? m_pos : -1; }
  void Reset() { m_pos = -1; }

 private:
  LONG m_pos = -1;
};
