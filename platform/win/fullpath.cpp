#include "win/fullpath.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

DWORD GetFullPathNameA(const char* path, DWORD bufferLength, char* buffer, char** filePart) {
  if (path == nullptr || *path == '\0') {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string full;
  if (path[0] != '/') {
    std::vector<char> cwd(4096);
    while (getcwd(cwd.data(), cwd.size()) == nullptr) {
      if (errno != ERANGE) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
      }
      cwd.resize(cwd.size() * 2);
    }
    full = cwd.data();
    full += '/';
  }
  full += path;

  // Resolve "." and ".." as text; ".." at the root stays at the root.
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= full.size()) {
    size_t slash = full.find('/', start);
    if (slash == std::string::npos) slash = full.size();
    const std::string name = full.substr(start, slash - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = slash + 1;
  }
  std::string result;
  for (const std::string& name : names) result += "/" + name;
  if (result.empty() || full.back() == '/') result += '/';

  if (buffer == nullptr || bufferLength <= result.size()) return static_cast<DWORD>(result.size() + 1);
  std::memcpy(buffer, result.c_str(), result.size() + 1);
  if (filePart != nullptr) *filePart = result.back() == '/' ? nullptr : buffer + result.rfind('/') + 1;
  return static_cast<DWORD>(result.size());
}
