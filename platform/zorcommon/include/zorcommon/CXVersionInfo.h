// CXVersionInfo: the product version of a module file, read from the build
// stamp the module carries (ZOR_BUILD_STAMP below) in its ".zor_stamp"
// section - the version resource of this platform. One object per use.
#pragma once
#include <string>

#include "win/wintypes.h"

class ZOR_PLATFORM_API CXVersionInfo {
 public:
  // False when the file cannot be read or carries no stamp.
  bool Load(const char* path);
  const std::string& GetProductVersion() const { return m_productVersion; }

 private:
  std::string m_productVersion;
};

// Puts "ProductVersion=<version>" into the module's ".zor_stamp" section.
// Use once per module, at namespace scope.
#define ZOR_BUILD_STAMP(version)                                                    \
  extern "C" __attribute__((section(".zor_stamp"), used, visibility("hidden")))     \
  const char zor_build_stamp[] = "ProductVersion=" version
