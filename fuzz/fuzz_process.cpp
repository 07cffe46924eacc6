#include "fuzz_process.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "com/objbase.h"
#include "win/clock.h"
#include "win/registry.h"
#include "win/timer_clock.h"
#include "zddll.h"
#include "zorcommon/DataPath.h"

namespace zorfuzz {
namespace {

// Wednesday 13 March 2024, 10:30 Eastern time: a trading day's morning.
class StillClock final : public IZorClock {
 public:
  int64_t NowUnixMs() override { return 1710340200000; }
};
StillClock g_wall;

// Where the modules keep their settings, in either hive.
constexpr char kSettingsRoot[] = "Software\\Ravelin";

// Tick counts (and the tokens made from them) are the same in every run, and
// no timer ever comes due.
class StillTimerClock final : public ITimerClock {
 public:
  static constexpr uint64_t kNowMs = 86400000;
  uint64_t NowMs() override { return kNowMs; }
  std::chrono::steady_clock::time_point RealTimeAt(uint64_t clockMs) override {
    return clockMs <= kNowMs ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point::max();
  }
};

std::string g_folder;  // the working folder, "/" ended

}  // namespace

void StartProcess() {
  if (!std::getenv("ZOR_REGISTRY_DIR")) {
    std::fprintf(stderr, "run the fuzzer in a folder of its own: cmake/run_isolated.sh <fuzzer> [options]\n");
    std::exit(1);
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) std::exit(1);
  ZorSetClock(&g_wall);
  SetTimerClock(std::make_shared<StillTimerClock>());
  g_folder = std::filesystem::current_path().string() + "/";
  ResetSettings();
}

void ResetSettings() {
  for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) RegDeleteTreeA(hive, kSettingsRoot);
  zd_setStringValue("GlobalSettings", "CurrentDirectory", g_folder.c_str());
}

void EmptyDataFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(GetDataPath(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void ForEachLine(const uint8_t* data, size_t size, const std::function<void(std::string_view)>& each) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    each(text.substr(at, end - at));
    at = end + 1;
  }
}

}  // namespace zorfuzz
