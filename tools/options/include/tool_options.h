// Reading a tool's command line with getopt_long. A tool names the argument
// it refuses, so getopt's own messages are switched off and NextOption words
// the problem. One thread; the scan state is getopt's global state.
#pragma once
#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace zortools {

// Starts a scan of the command line (getopt_long permutes argv, so the
// operands follow the options once the scan has ended).
inline void StartOptions() {
  optind = 0;
  opterr = 0;
}

// getopt_long's next option, or -1 after the last one (the operands then
// start at optind). Answers '?' for an unknown option or one that lacks its
// value, with `problem` naming it.
inline int NextOption(int argc, char** argv, const char* shortOptions, const option* longOptions,
                      std::string& problem) {
  const std::string shorts = std::string(":") + shortOptions;
  const int c = getopt_long(argc, argv, shorts.c_str(), longOptions, nullptr);
  if (c != '?' && c != ':') return c;
  // A long option is named as written, a short one (also inside a group
  // such as -ux) by its letter.
  std::string name = optind > 0 && optind <= argc ? argv[optind - 1] : "";
  size_t equals = std::string::npos;
  if (name.rfind("--", 0) == 0) {
    equals = name.find('=');
    name = name.substr(0, equals);
  } else {
    name = std::string("-") + static_cast<char>(optopt);
  }
  problem = c == ':' ? name + " needs a value" : "unknown option " + name;
  for (const option* o = longOptions; c == '?' && equals != std::string::npos && o && o->name; ++o)
    if (name == std::string("--") + o->name) problem = name + " takes no value";
  return '?';
}

// Says what is wrong with the command line, then the usage, on standard
// error; answers the exit status of bad arguments.
inline int Refuse(const char* tool, const std::string& problem, const char* usage) {
  std::fprintf(stderr, "%s: %s\n%s", tool, problem.c_str(), usage);
  return 2;
}

// The long name of the option that getopt_long answers as `c`.
inline const char* OptionName(const option* options, int c) {
  for (const option* o = options; o->name; ++o)
    if (o->val == c) return o->name;
  return "?";
}

// The whole text as a number, nothing before or after it.
template <class T>
bool WholeNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace zortools
