// Linked into every test program: each test case gets folders of its own,
// also when the program runs all its cases in one process. Before a case
// starts, a fresh temporary folder holds its working directory (made the
// current directory), its registry (ZOR_REGISTRY_DIR), its runtime folder
// (ZOR_RUNTIME_DIR) and its configuration home (XDG_CONFIG_HOME); when the
// case ends, the current directory and the variables the system reads
// are as they were before it, and the folder is gone. A test program that
// a case starts (itself as a helper, say) is part of that case and keeps
// its folders, and so does a program that cmake/run_isolated.sh runs for
// one case in folders of its own. gtest calls the listener on the main
// thread, between cases; a case's threads that are still finishing when it
// ends may read the variables meanwhile, so whole-program runs are for
// finding shared state, not for the thread sanitizer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Set while a case runs: the programs it starts belong to it.
constexpr const char* kCaseVariable = "ZOR_TEST_CASE_DIR";

// What a case may change and the next case must not see.
constexpr const char* kVariables[] = {"ZOR_REGISTRY_DIR", "ZOR_REGISTRY_HKLM_DENIED", "ZOR_RUNTIME_DIR",
                                      "ZOR_TOOLS_DIR",    "ZOR_SCREEN_SIZE",          "ZORIPC_PORT_MAP",
                                      "XDG_CONFIG_HOME",  "DISPLAY",                  kCaseVariable};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "case folders: %s\n", what.c_str());
  std::abort();
}

class CaseFolders : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    m_saved.clear();
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::error_code ec;
    m_previous = std::filesystem::current_path(ec);
    if (ec) Fail("the current directory is unknown: " + ec.message());
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zor-case.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a folder from " + pattern);
    m_root = pattern;
    for (const char* sub : {"registry", "runtime", "config", "work"}) {
      if (::mkdir((m_root + "/" + sub).c_str(), 0700) != 0) Fail("cannot make " + m_root + "/" + sub);
    }
    ::setenv("ZOR_REGISTRY_DIR", (m_root + "/registry").c_str(), 1);
    ::setenv("ZOR_RUNTIME_DIR", (m_root + "/runtime").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
    ::setenv(kCaseVariable, m_root.c_str(), 1);
    // Windows stay headless unless a case opens a display of its own.
    ::unsetenv("DISPLAY");
    std::filesystem::current_path(m_root + "/work", ec);
    if (ec) Fail("cannot enter " + m_root + "/work: " + ec.message());
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
    for (const auto& [name, value] : m_saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    std::filesystem::remove_all(m_root, ec);
    m_root.clear();
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
  std::filesystem::path m_previous;
  std::string m_root;
};

// Appended before main runs; gtest owns the listener from then on.
const bool kRegistered = [] {
  if (std::getenv(kCaseVariable) != nullptr) return false;
  ::testing::UnitTest::GetInstance()->listeners().Append(new CaseFolders);
  return true;
}();

}  // namespace
