/*
 * Steps through the entries matching a pattern: FindFile leaves the first in m_data, FindNextFileA
 * overwrites it with the next, and Close returns the object to its idle state, ready for another
 * search.
 */
#include "find_file.h"

#include "win/fullpath.h"

namespace zddll {

int CFindFile::FindFile(const char* pattern) {
  Close();
  if (pattern == nullptr || *pattern == '\0') pattern = "*.*";
  m_hFind = FindFirstFileA(pattern, &m_data);
  if (m_hFind == INVALID_HANDLE_VALUE) return 0;
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(pattern, sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) {
    Close();
    // Set after Close, because ending the search may change the last error.
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  m_root.assign(full, length);
  const size_t cut = m_root.find_last_of("\\/");
  m_root.resize(cut == std::string::npos ? 0 : cut);
  m_bMore = true;
  return 1;
}

int CFindFile::FindNextFileA() {
  if (m_hFind == INVALID_HANDLE_VALUE || !m_bMore) return 0;
  m_bMore = ::FindNextFileA(m_hFind, &m_data) != FALSE;
  return m_bMore ? 1 : 0;
}

void CFindFile::Close() {
  m_bMore = false;
  if (m_hFind != INVALID_HANDLE_VALUE) {
    ::FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
  }
}

}  // namespace zddll
