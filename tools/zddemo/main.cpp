// zddemo: what a host sees of the utility library. It points the global
// settings at a working folder of its own, switches the log viewer on, loads
// zddll, logs at every severity and formats a few values, then shows the day's
// log file. Usage: zddemo WORKING_FOLDER
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "win/registry.h"

namespace {

bool SetSetting(const char* name, const std::string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Ravelin\\GlobalSettings", 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const LSTATUS status = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                        static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

template <typename F>
F Lookup(void* library, const char* name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc != 2) {
    std::cerr << "usage: zddemo WORKING_FOLDER\n";
    return 2;
  }
  std::string work = argv[1];
  if (work.back() != '/') work += '/';
  // The settings a deployment would carry: where the modules keep their files,
  // and that the library starts the log viewer itself.
  if (!SetSetting("CurrentDirectory", work) || !SetSetting("OpenZDMsg", "True")) {
    std::cerr << "zddemo: cannot write the settings to the registry\n";
    return 1;
  }

  void* zddll = dlopen("libzddll.so", RTLD_NOW);
  if (zddll == nullptr) {
    std::cerr << "zddemo: " << dlerror() << "\n";
    return 1;
  }
  auto zd_msg = Lookup<void (*)(int, const char*)>(zddll, "zd_msg");
  auto zd_sev_msg = Lookup<void (*)(int, const char*, ...)>(zddll, "zd_sev_msg");
  auto formatPrice = Lookup<void (*)(double, char*, int)>(zddll, "ZOR_FormatPrice");
  auto formatMoney = Lookup<void (*)(double, char*, int)>(zddll, "ZOR_FormatMoney");
  auto formatLong = Lookup<void (*)(int32_t, char*, int)>(zddll, "ZOR_FormatLong");
  auto hashString = Lookup<void (*)(const char*, char*)>(zddll, "zor_hashString");
  auto displaySeverity = Lookup<int (*)()>(zddll, "zor_getDisplaySeverity");
  auto writeSeverity = Lookup<int (*)()>(zddll, "zor_getWriteSeverity");
  auto workingDirectory = Lookup<bool (*)(char*, int)>(zddll, "zd_getWorkingDirectory");

  std::printf("zddemo: thresholds display=%d log=%d\n", displaySeverity(), writeSeverity());
  zd_msg(1, "a debug line: below both thresholds, dropped");
  zd_msg(2, "a trace line: written to the file only");
  zd_msg(3, "an information line: file and viewer");
  zd_msg(4, "a warning line");
  zd_sev_msg(5, "a critical line with %d arguments: %s", 2, "formatted by zd_sev_msg");

  char price[32] = "", money[32] = "", whole[32] = "", digest[65] = "";
  formatPrice(1.5, price, sizeof price - 1);
  formatMoney(-1234.565, money, sizeof money - 1);
  formatLong(-1234567, whole, sizeof whole - 1);
  hashString("demo", digest);
  zd_sev_msg(3, "price %s, money %s, whole %s", price, money, whole);
  std::printf("zddemo: price %s  money %s  whole %s\nzddemo: sha-256(\"demo\") %s\n", price, money, whole, digest);

  char dir[260] = "";
  workingDirectory(dir, sizeof dir - 1);
  dlclose(zddll);  // unloading tells the viewer to quit

  // The day's file is LOGS/MSGSmmdd.log under the working directory.
  std::string logs = std::string(dir) + "LOGS/";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(logs, error))
    std::printf("zddemo: the log went to %s\n", entry.path().c_str());
  if (error) {
    std::printf("zddemo: no log folder at %s\n", logs.c_str());
    return 1;
  }
  return 0;
}
