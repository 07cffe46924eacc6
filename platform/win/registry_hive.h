// One registry hive: an SQLite database of keys and typed values. Each process
// holds one connection per hive file, shared by all its threads under the
// hive's mutex; other processes are kept apart by SQLite's own locking (WAL,
// busy timeout, immediate transactions). Key paths are canonical: components
// joined by "\", no empty ones, "" for the hive's root; names compare without
// regard to ASCII case.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "win/registry.h"

struct sqlite3;

namespace zorwin {

class RegistryHive {
 public:
  // The hive stored in `file`, opened once per process and mode; null when the
  // file cannot be opened (or created, unless readOnly).
  static std::shared_ptr<RegistryHive> Open(const std::string& file, bool readOnly);
  ~RegistryHive();
  RegistryHive(const RegistryHive&) = delete;
  RegistryHive& operator=(const RegistryHive&) = delete;

  enum class Delete { Key, Tree, Contents };

  bool KeyExists(std::string_view path);
  LSTATUS CreateKey(std::string_view path, bool* created);
  LSTATUS DeleteKey(std::string_view path, Delete what);
  LSTATUS QueryValue(std::string_view path, std::string_view name, DWORD* type, std::string* data);
  LSTATUS SetValue(std::string_view path, std::string_view name, DWORD type, const BYTE* data, DWORD size);
  LSTATUS DeleteValue(std::string_view path, std::string_view name);
  LSTATUS EnumKey(std::string_view path, DWORD index, std::string* name);
  LSTATUS EnumValue(std::string_view path, DWORD index, std::string* name, DWORD* type, std::string* data);

 private:
  explicit RegistryHive(sqlite3* db) : db_(db) {}
  bool KeyExistsLocked(std::string_view path);
  bool Exec(const char* sql);

  std::mutex mutex_;
  sqlite3* db_;
};

}  // namespace zorwin
