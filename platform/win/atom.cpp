#include "win/atom.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <algorithm>

namespace {
constexpr ATOM kFirst = 0xC000;
constexpr size_t kMaxName = 255;

struct Entry {
  std::string name;
  int refs = 0;
};

struct Table {
  std::mutex lock;
  std::map<ATOM, Entry> atoms;
};

Table& Atoms() {
  static Table* table = new Table;  // outlives every module that may still call in
  return *table;
}

// Atom names compare without case, as the system's do.
bool Same(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

ATOM Find(Table& t, const char* name) {
  for (const auto& [atom, entry] : t.atoms)
    if (Same(entry.name, name)) return atom;
  return 0;
}
}  // namespace

ATOM GlobalAddAtom(const char* name) {
  if (!name || !*name || std::strlen(name) > kMaxName) return 0;
  Table& t = Atoms();
  std::lock_guard<std::mutex> guard(t.lock);
  if (ATOM atom = Find(t, name)) {
    ++t.atoms[atom].refs;
    return atom;
  }
  for (uint32_t a = kFirst; a <= 0xFFFF; ++a)
    if (!t.atoms.count(static_cast<ATOM>(a))) {
      t.atoms[static_cast<ATOM>(a)] = Entry{name, 1};
      return static_cast<ATOM>(a);
    }
  return 0;
}

ATOM GlobalFindAtom(const char* name) {
  if (!name || !*name) return 0;
  Table& t = Atoms();
  std::lock_guard<std::mutex> guard(t.lock);
  return Find(t, name);
}

UINT GlobalGetAtomName(ATOM atom, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  Table& t = Atoms();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.atoms.find(atom);
  if (it == t.atoms.end()) {
    buffer[0] = '\0';
    return 0;
  }
  const size_t n = std::min(it->second.name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, it->second.name.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

ATOM GlobalDeleteAtom(ATOM atom) {
  Table& t = Atoms();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.atoms.find(atom);
  if (it == t.atoms.end()) return atom;
  if (--it->second.refs <= 0) t.atoms.erase(it);
  return 0;
}
