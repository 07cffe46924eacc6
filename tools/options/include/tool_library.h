// Where a tool finds the libraries it loads itself: the lib folder beside its
// own bin folder, in the build tree as in an installed one. Named by path,
// because a sanitizer's dlopen does not search the program's own run path.
#pragma once
#include <filesystem>
#include <string>

namespace zortools {

inline std::string ToolLibraryPath(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return file;
  return (self.parent_path().parent_path() / "lib" / file).string();
}

}  // namespace zortools
