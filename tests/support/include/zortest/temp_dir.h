// A temporary folder for one test, removed with everything in it when the
// object goes. Optionally points ZOR_REGISTRY_DIR (and ZOR_RUNTIME_DIR) into it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zortest {

class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zor-test.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // This test's own registry and runtime folders.
  void UseForRegistry() const {
    ::setenv("ZOR_REGISTRY_DIR", (*this / "registry").c_str(), 1);
    ::setenv("ZOR_RUNTIME_DIR", (*this / "run").c_str(), 1);
    ::unsetenv("ZOR_REGISTRY_HKLM_DENIED");
  }

 private:
  std::string path_;
};

}  // namespace zortest
