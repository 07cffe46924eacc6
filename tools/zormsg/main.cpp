// zormsg: converts messages between the native and the FIX 4.1 encoding, one
// per line on standard input, for tests and for reading captures.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "codec_entry.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zormsg --to-fix|--to-native [--variant session|order]\n"
               "  reads one message per line on standard input and writes it in the other encoding;\n"
               "  FIX input may separate its fields with SOH or \"|\".\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t direction = 0;
  bool order = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--to-fix") {
      direction = ZORMSG_TO_FIX;
    } else if (arg == "--to-native") {
      direction = ZORMSG_TO_NATIVE;
    } else if (arg == "--variant" && i + 1 < argc) {
      std::string v = argv[++i];
      if (v != "session" && v != "order") return Usage();
      order = v == "order";
    } else {
      return Usage();
    }
  }
  if (!direction) return Usage();
  auto convert = order ? zormsg_order_convert : zormsg_session_convert;

  int failures = 0;
  std::string line;
  for (int32_t number = 1; std::getline(std::cin, line); ++number) {
    if (line.empty() || line == "\r") continue;
    const char* out = nullptr;
    const char* error = nullptr;
    int32_t length = 0;
    if (convert(line.data(), static_cast<int32_t>(line.size()), direction, &out, &length, &error) != 0) {
      std::fprintf(stderr, "zormsg: line %d: %s\n", number, error);
      ++failures;
      continue;
    }
    std::fwrite(out, 1, static_cast<size_t>(length), stdout);
  }
  return failures ? 1 : 0;
}
