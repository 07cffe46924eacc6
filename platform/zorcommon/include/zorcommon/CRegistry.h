// CRegistry: one open registry key, closed with the object. CZorRegistry:
// the product's per-user settings key (kSettingsGlobal) under
// HKEY_CURRENT_USER. One object per use, on one thread.
#pragma once
#include <string>
#include <vector>

#include "win/registry.h"

class ZOR_PLATFORM_API CRegistry {
 public:
  CRegistry() = default;
  ~CRegistry();
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  // Opens an existing key for reading and writing.
  bool Open(HKEY root, const char* path);
  // Opens the key, creating it (and the keys above it) when missing.
  bool Create(HKEY root, const char* path);
  void Close();
  bool IsOpen() const { return m_key != nullptr; }

  // False when the value is missing or of another type.
  bool GetString(const char* name, std::string& out) const;
  bool GetDWORD(const char* name, DWORD& out) const;
  // A binary value's bytes (REG_BINARY only).
  bool GetBinary(const char* name, std::vector<BYTE>& out) const;
  bool HasValue(const char* name) const;
  bool SetString(const char* name, const char* value);
  bool SetDWORD(const char* name, DWORD value);
  bool SetBinary(const char* name, const void* bytes, DWORD size);
  bool DeleteValue(const char* name);

 private:
  HKEY m_key = nullptr;
};

class ZOR_PLATFORM_API CZorRegistry : public CRegistry {
 public:
  static constexpr const char* kSettingsGlobal = "Software\\Ravelin\\ZOR Corvintal\\SettingsGlobal";

  // Opens the settings key when it exists.
  bool Open();
  // Makes sure the settings key exists.
  static bool VerifyCreateSettingsGlobal();
};
