// A locale whose decimal separator is a comma (German, UTF-8), compiled with
// localedef into a temporary folder that LOCPATH points at, so tests of
// locale-independent number text run on any machine with the locale sources
// (Debian's "locales" package) rather than only where the locale is installed.
// One test thread; restores the previous locale and LOCPATH when it goes.
#pragma once
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include <zortest/subprocess.h>
#include <zortest/temp_dir.h>

namespace zortest {

class CommaLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  CommaLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    saved_ = old ? old : "C";
    if (const char* path = std::getenv("LOCPATH")) savedPath_ = path;
    ProgramRun made = RunProgram({"/usr/bin/localedef", "-i", "de_DE", "-f", "UTF-8", folder_ / kName});
    if (made.status != 0) return;
    ::setenv("LOCPATH", folder_.path().c_str(), 1);
    active_ = std::setlocale(LC_ALL, kName) != nullptr && std::localeconv()->decimal_point[0] == ',';
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, saved_.c_str());
    if (savedPath_) ::setenv("LOCPATH", savedPath_->c_str(), 1);
    else ::unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Whether the process now runs in the comma locale, its decimal point a comma.
  bool Active() const { return active_; }

 private:
  TempDir folder_;
  std::string saved_;
  std::optional<std::string> savedPath_;
  bool active_ = false;
};

}  // namespace zortest
