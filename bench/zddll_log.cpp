// zd_msg below both thresholds (two comparisons, nothing formatted or
// opened) against a line appended and flushed to the day's file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "logger_life.h"
#include "zddll.h"

namespace {

void FilteredOut(benchmark::State& state) {
  for (auto _ : state) zd_msg(1, "a debug message nobody reads");
}
BENCHMARK(FilteredOut);

void FilteredOutFormat(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) zd_sev_msg(1, "debug %d of %s", ++i, "a format nobody reads");
}
BENCHMARK(FilteredOutFormat);

void WrittenLine(benchmark::State& state) {
  for (auto _ : state) zd_msg(2, "a trace line of an ordinary length, written and flushed");
}
BENCHMARK(WrittenLine);

}  // namespace

int main(int argc, char** argv) {
  // A registry and working directory of the benchmark's own (thresholds 3 and 2).
  std::string dir = (std::filesystem::temp_directory_path() / "zddll-bench.XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) return 1;
  ::setenv("ZOR_REGISTRY_DIR", (dir + "/registry").c_str(), 1);
  ::setenv("ZOR_RUNTIME_DIR", (dir + "/run").c_str(), 1);
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir + "/").c_str());
  zddll::LaunchZDMsg();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zddll::CloseZDMsg();
  std::filesystem::remove_all(dir);
  return 0;
}
