#include "HistRequestDates.h"

#include "HistRecords.h"
#include "HistTime.h"
#include "com/oledate.h"

namespace {

LONG PackedDay(DATE date) {
  SYSTEMTIME st{};
  if (!VariantTimeToSystemTime(date, &st)) return 0;
  return (LONG{st.wYear} << 16) | (LONG{st.wMonth} << 8) | LONG{st.wDay};
}

}  // namespace

void HistRequestRange(LONG kind, DATE start, DATE stop, LONG* startOut, LONG* stopOut) {
  if (kind == hkDay) {
    *startOut = start == 0 ? 0 : PackedDay(start);
    *stopOut = start == 0 ? 0 : PackedDay(stop);
    return;
  }
  // A UTC date is its instant already: no zone offset comes into it.
  *startOut = HistEpochFromUtcDate(start);
  *stopOut = HistEpochFromUtcDate(stop);
}
