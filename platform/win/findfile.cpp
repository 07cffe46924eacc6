#include "win/findfile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Entry {
  std::string name;
  DWORD attributes;
  uint64_t size;
};

struct Search {
  std::vector<Entry> entries;
  size_t next = 0;
};

// Live searches, so that a stale or foreign handle answers an error.
std::mutex g_searchesLock;
std::set<Search*> g_searches;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// * matches any run of characters (none too), ? exactly one, ASCII case ignored.
bool Matches(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void Fill(const Entry& e, WIN32_FIND_DATAA* data) {
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = e.attributes;
  data->nFileSizeHigh = static_cast<DWORD>(e.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(e.size);
  std::memcpy(data->cFileName, e.name.c_str(), e.name.size() + 1);
}

Search* Live(HANDLE find) {
  auto* s = static_cast<Search*>(find);
  return g_searches.count(s) ? s : nullptr;
}

}  // namespace

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string_view full(pattern);
  const size_t slash = full.rfind('/');
  const std::string folder = slash == std::string_view::npos ? "." : std::string(full.substr(0, slash + 1));
  std::string_view wildcard = slash == std::string_view::npos ? full : full.substr(slash + 1);
  if (wildcard == "*.*") wildcard = "*";  // as on Win32: names without a dot too

  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_unique<Search>();
  while (const dirent* d = readdir(dir)) {
    const std::string_view name(d->d_name);
    if (name.size() >= MAX_PATH || !Matches(wildcard, name)) continue;
    struct stat st {};
    Entry e{std::string(name), FILE_ATTRIBUTE_NORMAL, 0};
    if (fstatat(dirfd(dir), d->d_name, &st, 0) == 0) {
      if (S_ISDIR(st.st_mode)) e.attributes = FILE_ATTRIBUTE_DIRECTORY;
      else e.size = static_cast<uint64_t>(st.st_size);
    }
    search->entries.push_back(std::move(e));
  }
  closedir(dir);
  if (search->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(search->entries.begin(), search->entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  Fill(search->entries[0], data);
  search->next = 1;
  std::lock_guard<std::mutex> lock(g_searchesLock);
  return *g_searches.insert(search.release()).first;
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
  std::lock_guard<std::mutex> lock(g_searchesLock);
  Search* s = Live(find);
  if (s == nullptr || data == nullptr) {
    SetLastError(s == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (s->next >= s->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  Fill(s->entries[s->next++], data);
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  std::lock_guard<std::mutex> lock(g_searchesLock);
  Search* s = Live(find);
  if (s == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  g_searches.erase(s);
  delete s;
  return TRUE;
}
