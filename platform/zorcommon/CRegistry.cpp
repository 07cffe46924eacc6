/*
 * Wraps one registry key handle, closed on destruction or before another key is opened. Open and
 * Create set m_key; the getters, setters and DeleteValue return false while it is null. Getters
 * write their output only on success, so a caller's default survives a missing value or one of
 * another type. CZorRegistry ties this to the per-user settings key.
 */
#include "zorcommon/CRegistry.h"

#include <cstring>

CRegistry::~CRegistry() { Close(); }

bool CRegistry::Open(HKEY root, const char* path) {
  Close();
  if (RegOpenKeyExA(root, path, 0, KEY_READ | KEY_WRITE, &m_key) == ERROR_SUCCESS) return true;
  // Null marks the object as closed, so a later Close does not act on a failed open.
  m_key = nullptr;
  return false;
}

bool CRegistry::Create(HKEY root, const char* path) {
  Close();
  if (RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &m_key,
                      nullptr) == ERROR_SUCCESS)
    return true;
  m_key = nullptr;
  return false;
}

void CRegistry::Close() {
  if (m_key) RegCloseKey(m_key);
  m_key = nullptr;
}

bool CRegistry::GetString(const char* name, std::string& out) const {
  if (!m_key) return false;
  DWORD type = REG_NONE, size = 0;
  // The null buffer asks only for type and size; the second call below reads the data.
  if (RegQueryValueExA(m_key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return false;
  std::string buf(size, '\0');
  if (size && RegQueryValueExA(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size) != ERROR_SUCCESS)
    return false;
  // The stored size normally counts the terminator, so the text is cut at the first NUL: "abc"
  // stored as 4 bytes comes back with length 3.
  buf.resize(strnlen(buf.data(), size));
  out = buf;
  return true;
}

bool CRegistry::GetDWORD(const char* name, DWORD& out) const {
  if (!m_key) return false;
  DWORD type = REG_NONE, value = 0, size = sizeof value;
  if (RegQueryValueExA(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return false;
  out = value;
  return true;
}

bool CRegistry::GetBinary(const char* name, std::vector<BYTE>& out) const {
  if (!m_key) return false;
  DWORD type = REG_NONE, size = 0;
  if (RegQueryValueExA(m_key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY)
    return false;
  std::vector<BYTE> buf(size);
  // The type is tested again because another process may replace the value between the two calls.
  if (size && (RegQueryValueExA(m_key, name, nullptr, &type, buf.data(), &size) != ERROR_SUCCESS || type != REG_BINARY))
    return false;
  // The second call sets size to the bytes really read, which can be fewer than were first
  // reported.
  buf.resize(size);
  out = std::move(buf);
  return true;
}

bool CRegistry::HasValue(const char* name) const {
  DWORD type = REG_NONE, size = 0;
  return m_key && RegQueryValueExA(m_key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

bool CRegistry::SetString(const char* name, const char* value) {
  const char* v = value ? value : "";
  // The + 1 stores the terminator with the text; a null value is written as an empty string.
  return m_key && RegSetValueExA(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v),
                                 static_cast<DWORD>(std::strlen(v) + 1)) == ERROR_SUCCESS;
}

bool CRegistry::SetDWORD(const char* name, DWORD value) {
  return m_key &&
         RegSetValueExA(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

bool CRegistry::SetBinary(const char* name, const void* bytes, DWORD size) {
  return m_key && RegSetValueExA(m_key, name, 0, REG_BINARY, static_cast<const BYTE*>(bytes), size) == ERROR_SUCCESS;
}

bool CRegistry::DeleteValue(const char* name) { return m_key && RegDeleteValueA(m_key, name) == ERROR_SUCCESS; }

bool CZorRegistry::Open() { return CRegistry::Open(HKEY_CURRENT_USER, kSettingsGlobal); }

bool CZorRegistry::VerifyCreateSettingsGlobal() {
  CRegistry key;
  return key.Create(HKEY_CURRENT_USER, kSettingsGlobal);
}
