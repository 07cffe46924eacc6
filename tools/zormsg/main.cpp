// zormsg: converts messages between the native and the FIX 4.1 encoding, one
// per line on standard input, for tests and for reading captures. The build
// of the message library it uses is loaded only once the arguments are good:
// loading it reads and writes the settings.
#include <dlfcn.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "codec_entry.h"
#include "tool_library.h"
#include "tool_options.h"

namespace {

constexpr const char* kUsage =
    "usage: zormsg --to-fix|--to-native [--variant session|order]\n"
    "Reads one message per line on standard input and writes it in the other encoding; FIX input\n"
    "may separate its fields with SOH or \"|\". --variant chooses the build of the message library\n"
    "(default session). Exit status: 0 every line converted, 1 some line refused, 2 bad arguments.\n";

int Refuse(const std::string& problem) { return zortools::Refuse("zormsg", problem, kUsage); }

using Convert = decltype(&zormsg_session_convert);

// The variant's entry, from its own library.
Convert LoadConvert(bool order) {
  const std::string library =
      zortools::ToolLibraryPath(order ? "libzormsg_codec_order.so" : "libzormsg_codec_session.so");
  const char* entry = order ? "zormsg_order_convert" : "zormsg_session_convert";
  void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "zormsg: cannot load %s\n", dlerror());
    return nullptr;
  }
  auto convert = reinterpret_cast<Convert>(dlsym(module, entry));
  if (!convert) std::fprintf(stderr, "zormsg: %s exports no %s\n", library.c_str(), entry);
  return convert;
}

}  // namespace

int main(int argc, char** argv) {
  enum { kToFix = 'f', kToNative = 'n', kVariant = 'v' };
  static const option kOptions[] = {{"to-fix", no_argument, nullptr, kToFix},
                                    {"to-native", no_argument, nullptr, kToNative},
                                    {"variant", required_argument, nullptr, kVariant},
                                    {"help", no_argument, nullptr, 'h'},
                                    {}};
  int32_t direction = 0;
  bool order = false;
  std::string problem;
  zortools::StartOptions();
  for (int c; (c = zortools::NextOption(argc, argv, "h", kOptions, problem)) != -1;) {
    const std::string value = optarg ? optarg : "";
    if (c == 'h') {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (c == kToFix) {
      direction = ZORMSG_TO_FIX;
    } else if (c == kToNative) {
      direction = ZORMSG_TO_NATIVE;
    } else if (c == kVariant) {
      if (value != "session" && value != "order") return Refuse("--variant takes session or order, not " + value);
      order = value == "order";
    } else {
      return Refuse(problem);
    }
  }
  if (optind < argc) return Refuse(std::string("unexpected argument ") + argv[optind]);
  if (!direction) return Refuse("give --to-fix or --to-native");
  Convert convert = LoadConvert(order);
  if (!convert) return 1;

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
