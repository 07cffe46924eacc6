// CFindFile: a small owner of one file enumeration (first/next/close) with
// the current entry, the search's root folder and whether more entries may
// follow. One instance per caller and thread; the destructor ends the search.
#pragma once
#include <string>

#include "win/findfile.h"

namespace zddll {

class CFindFile {
 public:
  CFindFile() = default;
  CFindFile(const CFindFile&) = delete;
  CFindFile& operator=(const CFindFile&) = delete;
  ~CFindFile() { Close(); }

  // Ends any earlier search and starts one ("*.*" when no pattern), keeping
  // its first entry. 0 when nothing matches, or when the pattern has no full
  // path (then the last error is ERROR_INVALID_NAME).
  int FindFile(const char* pattern = nullptr);
  // The next entry; 0 at the end or when no search is open.
  int FindNextFileA();
  void Close();

  const WIN32_FIND_DATAA& Data() const { return m_data; }
  // The folder of the pattern's full path.
  const std::string& Root() const { return m_root; }

 private:
  HANDLE m_hFind = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAA m_data{};
  std::string m_root;
  bool m_bMore = false;
};

}  // namespace zddll
