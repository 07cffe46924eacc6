/*
 * Writes single settings to the registry, creating their key when it is not there, and turns a
 * failed status into a message; an empty string means success. The functions share no state and
 * need no order among themselves. Two do more than write: InstallLastUser first compares with the
 * stored name, and InstallKeyFile checks the file and may fall back to a second root.
 */
#include "InstallerSettings.h"

#include <filesystem>
#include <system_error>

#include "win/registry.h"

namespace {

constexpr const char* kProductSettings = "Software\\Ravelin\\ZOR Corvintal\\SettingsGlobal";
constexpr const char* kGlobalSettings = "Software\\Ravelin\\GlobalSettings";

LSTATUS WriteString(HKEY root, const char* path, const char* name, const std::string& text) {
  HKEY key = nullptr;
  LSTATUS status =
      RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  // The size counts the terminating null, which belongs to REG_SZ data.
  status = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
  return status;
}

std::string Failure(const char* name, LSTATUS status) {
  return std::string("cannot write the setting \"") + name + "\" to the registry (error " +
         std::to_string(static_cast<int32_t>(status)) + ")";
}

}  // namespace

std::string InstallLastUser(const std::string& user) {
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, kProductSettings, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return Failure("UserName", status);
  char last[256] = {};
  // One byte of the zeroed buffer is held back, so a value stored without its null still ends. A
  // name too long for the rest fails the query and counts as not known.
  DWORD size = sizeof last - 1, type = 0;
  const bool known = RegQueryValueExA(key, "UserName", nullptr, &type, reinterpret_cast<BYTE*>(last), &size) ==
                         ERROR_SUCCESS && type == REG_SZ;
  // For the same user nothing is written, so the remembered password survives. The comparison is
  // case-sensitive.
  if (!known || user != last) {
    // The dialog remembers one password, the last user's: not this user's.
    RegDeleteValueA(key, "HostsPos");
    // The deletion above fails when there is no such value, which is no error here: this write
    // alone decides the status.
    status = RegSetValueExA(key, "UserName", 0, REG_SZ, reinterpret_cast<const BYTE*>(user.c_str()),
                            static_cast<DWORD>(user.size() + 1));
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::string() : Failure("UserName", status);
}

std::string InstallPermsAddress(const std::string& address) {
  LSTATUS status = WriteString(HKEY_CURRENT_USER, kProductSettings, "PermsAddr", address);
  return status == ERROR_SUCCESS ? std::string() : Failure("PermsAddr", status);
}

std::string InstallEnableApi() {
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, kProductSettings, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) {
    const DWORD on = 1;
    status = RegSetValueExA(key, "EnableAPI", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RegCloseKey(key);
  }
  return status == ERROR_SUCCESS ? std::string() : Failure("EnableAPI", status);
}

std::string InstallKeyFile(const std::string& path) {
  std::error_code error;
  // Stored as an absolute path, since a relative one would depend on the working directory of
  // whoever reads it.
  std::filesystem::path file = std::filesystem::absolute(path, error);
  if (error || !std::filesystem::is_regular_file(file, error)) return "key file " + path + " does not exist";
  LSTATUS status = WriteString(HKEY_LOCAL_MACHINE, kGlobalSettings, "EncryptionKeyFile", file.string());
  // Only a refused access leads to the current user's key; any other error is reported as it is.
  // After the fallback, the status is that of the second write.
  if (status == static_cast<LSTATUS>(ERROR_ACCESS_DENIED))
    status = WriteString(HKEY_CURRENT_USER, kGlobalSettings, "EncryptionKeyFile", file.string());
  return status == ERROR_SUCCESS ? std::string() : Failure("EncryptionKeyFile", status);
}
