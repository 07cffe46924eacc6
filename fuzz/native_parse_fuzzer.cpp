// Feeds arbitrary bytes to the common parse entry (native, or FIX when the
// text is not native), and to the journal's reading that keeps value texts,
// and checks what the encoders make of each result.
#include <cstdint>

#include "encode_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  ZORMessage m;
  m.ParseMessage(text, static_cast<int32_t>(size));
  CheckBoth(m, text, size);
  ZORMessage kept;
  kept.ParseMessageKeepingText(text, static_cast<int32_t>(size));
  CheckBoth(kept, text, size);
  return 0;
}
