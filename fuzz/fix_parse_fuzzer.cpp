// Feeds arbitrary bytes to the FIX reader and checks what the encoders make
// of the result. "|" in the input stands for SOH, so the corpus stays
// readable and the fuzzer reaches the field structure sooner.
#include <cstdint>
#include <string>

#include "encode_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text)
    if (c == '|') c = '\x01';
  ZORMessage m;
  m.SetMessageType('E');  // start as an execution now and then
  if (size % 2) m.Empty();
  m.ParseMessageZORFix(text.data(), static_cast<int32_t>(text.size()));
  CheckBoth(m, text.data(), text.size());
  return 0;
}
