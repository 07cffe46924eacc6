// The Win32 registry calls on the SQLite hives. A handle is a hive, a
// canonical key path and the access it was opened with.
#include "win/registry.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <unordered_set>

#include "registry_dir.h"
#include "registry_hive.h"

using zorwin::RegistryHive;

namespace {

enum class Root { LocalMachine, CurrentUser };

// Any one of these bits in a requested access means that the hive must be writable.
constexpr REGSAM kWriteAccess = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x00010000u /* DELETE */;
constexpr char kClasses[] = "Software\\Classes";

struct HiveRef {
  std::shared_ptr<RegistryHive> hive;  // null: a hive that does not exist yet (read access only)
  Root root = Root::CurrentUser;
  bool writable = false;
};

bool CanWrite(const std::string& file, const std::string& dir) {
  // SQLite creates its journal files beside the database, so a writable file in a read-only folder
  // is not enough.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return false;
  // A missing file counts as writable, because it can be created in the folder.
  return ::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), W_OK) == 0;
}

// Just the value "1" denies writes to the machine hive; unset or any other text leaves them
// allowed.
bool LocalMachineDenied() {
  const char* denied = std::getenv("ZOR_REGISTRY_HKLM_DENIED");
  return denied != nullptr && std::strcmp(denied, "1") == 0;
}

// Opens the hive of `root` for the asked access; the folder is looked up anew
// each time.
LSTATUS OpenHive(Root root, bool write, HiveRef* out) {
  const std::string dir = zorwin::RegistryDir();
  if (dir.empty()) return ERROR_ACCESS_DENIED;
  const std::string file = dir + (root == Root::LocalMachine ? "/local_machine.db" : "/current_user.db");
  // Two separate answers: fileWritable decides how the file is opened, while out->writable decides
  // what callers may change. A denied machine hive can therefore be refused for writing though its
  // file is writable.
  const bool fileWritable = CanWrite(file, dir);
  out->root = root;
  out->writable = fileWritable && !(root == Root::LocalMachine && LocalMachineDenied());
  // Comes before the missing-file case, so a null hive is returned for reads only. The writing
  // calls rely on this when they use the hive without a null test.
  if (write && !out->writable) return ERROR_ACCESS_DENIED;
  if (!fileWritable && ::access(file.c_str(), F_OK) != 0) {
    out->hive = nullptr;
    return ERROR_SUCCESS;
  }
  out->hive = RegistryHive::Open(file, !fileWritable);
  return out->hive ? ERROR_SUCCESS : (write ? ERROR_ACCESS_DENIED : ERROR_REGISTRY_IO_FAILED);
}

bool WantsWrite(REGSAM sam) { return (sam & kWriteAccess) != 0; }

// Components joined by "\", empty ones dropped.
std::string Canonical(const char* path) {
  std::string out;
  if (path == nullptr) return out;
  for (const char* p = path; *p != '\0';) {
    const char* end = std::strchr(p, '\\');
    const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    if (n > 0) {
      if (!out.empty()) out += '\\';
      out.append(p, n);
    }
    // Steps over the separator if there was one; otherwise p lands on the terminator and the loop
    // ends.
    p += n + (end ? 1 : 0);
  }
  return out;
}

std::string Join(const std::string& base, const std::string& sub) {
  if (base.empty()) return sub;
  if (sub.empty()) return base;
  return base + '\\' + sub;
}

}  // namespace

struct HKEY__ {
  HiveRef ref;
  std::string path;
  REGSAM sam = 0;
};

namespace {

// Handles live in this set until closed, so a stale or foreign HKEY answers
// ERROR_INVALID_HANDLE instead of touching freed memory.
struct HandleTable {
  std::mutex mutex;
  std::unordered_set<HKEY> live;
};

HandleTable& Handles() {
  // Allocated once and not destroyed, so registry calls made late in process exit still find the
  // table.
  static HandleTable* table = new HandleTable;
  return *table;
}

bool IsPredefined(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

// What a key argument plus a subkey names: the hive, the full path and the
// access held on the key argument.
LSTATUS Resolve(HKEY key, const char* subKey, bool write, HKEY__* out) {
  const std::string sub = Canonical(subKey);
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) {
    out->path = sub;
    out->sam = KEY_ALL_ACCESS;
    return OpenHive(key == HKEY_LOCAL_MACHINE ? Root::LocalMachine : Root::CurrentUser, write, &out->ref);
  }
  if (key == HKEY_CLASSES_ROOT) {
    out->path = Join(kClasses, sub);
    out->sam = KEY_ALL_ACCESS;
    if (write) {
      const LSTATUS st = OpenHive(Root::LocalMachine, true, &out->ref);
      // Class writes go to the machine hive and fall back to the user's when access is denied. Any
      // other error is returned as it is.
      return st == static_cast<LSTATUS>(ERROR_ACCESS_DENIED) ? OpenHive(Root::CurrentUser, true, &out->ref) : st;
    }
    // The current user's classes override the machine's.
    if (OpenHive(Root::CurrentUser, false, &out->ref) == ERROR_SUCCESS && out->ref.hive &&
        out->ref.hive->KeyExists(out->path)) {
      return ERROR_SUCCESS;
    }
    return OpenHive(Root::LocalMachine, false, &out->ref);
  }
  {
    HandleTable& table = Handles();
    // The entry is copied under the lock, so a RegCloseKey on another thread cannot free it
    // midway. The copy's shared pointer then keeps the hive open.
    std::lock_guard<std::mutex> lock(table.mutex);
    if (key == nullptr || table.live.count(key) == 0) return ERROR_INVALID_HANDLE;
    *out = *key;
  }
  out->path = Join(out->path, sub);
  // A key opened for reading on a hive that refuses writes stays read-only.
  if (write && !out->ref.writable) return OpenHive(out->ref.root, true, &out->ref);
  return ERROR_SUCCESS;
}

HKEY NewHandle(const HKEY__& target, REGSAM sam) {
  HKEY key = new HKEY__(target);
  // The copied target carries the access of the key it was reached through; the new handle gets
  // the access asked for.
  key->sam = sam;
  HandleTable& table = Handles();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.live.insert(key);
  return key;
}

// Copies a value's bytes to the caller: size only when data is null,
// ERROR_MORE_DATA with the needed size when the buffer is too small.
LSTATUS CopyData(const std::string& bytes, BYTE* data, DWORD* cbData) {
  const auto size = static_cast<DWORD>(bytes.size());
  if (data == nullptr) {
    if (cbData) *cbData = size;
    return ERROR_SUCCESS;
  }
  if (cbData == nullptr) return ERROR_INVALID_PARAMETER;
  // *cbData is the buffer size on entry and the value's size on return. A 10-byte value with a
  // 4-byte buffer sets it to 10 and leaves the buffer untouched.
  if (*cbData < size) {
    *cbData = size;
    return ERROR_MORE_DATA;
  }
  // The bytes go out as stored, and no terminator is added to text values.
  std::memcpy(data, bytes.data(), size);
  *cbData = size;
  return ERROR_SUCCESS;
}

// Copies a name with its terminator into a buffer of *cch characters.
LSTATUS CopyName(const std::string& name, char* out, DWORD* cch) {
  if (out == nullptr || cch == nullptr) return ERROR_INVALID_PARAMETER;
  // The size counts the terminator on entry but not on return: "App" needs at least 4 and leaves
  // 3. When the buffer is too small, *cch stays unchanged.
  if (name.size() + 1 > *cch) return ERROR_MORE_DATA;
  std::memcpy(out, name.c_str(), name.size() + 1);
  *cch = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Every bit in `needed` must be held. The hive is tested as well, because predefined keys carry
// KEY_ALL_ACCESS even when their hive refuses writes.
LSTATUS NeedAccess(const HKEY__& target, REGSAM needed) {
  if ((target.sam & needed) != needed) return ERROR_ACCESS_DENIED;
  if ((needed & kWriteAccess) != 0 && !target.ref.writable) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM sam, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  HKEY__ target;
  // A request with write bits fails here when the hive is read-only, instead of at the first later
  // write.
  if (LSTATUS st = Resolve(key, subKey, WantsWrite(sam), &target); st != ERROR_SUCCESS) return st;
  // Opening does not create anything, and a hive that does not exist yet answers like a missing
  // key.
  if (!target.ref.hive || !target.ref.hive->KeyExists(target.path)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(target, sam);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM sam, void*, HKEY* result,
                        DWORD* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  HKEY__ target;
  // Resolved for writing even if the key turns out to exist, so this call needs a writable hive in
  // either case.
  if (LSTATUS st = Resolve(key, subKey, true, &target); st != ERROR_SUCCESS) return st;
  // The right to create is asked of an opened handle that is given a subkey. Without a subkey the
  // call just opens the same key again.
  if (!IsPredefined(key) && !Canonical(subKey).empty()) {
    if (LSTATUS st = NeedAccess(target, KEY_CREATE_SUB_KEY); st != ERROR_SUCCESS) return st;
  }
  bool created = false;
  if (LSTATUS st = target.ref.hive->CreateKey(target.path, &created); st != ERROR_SUCCESS) return st;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(target, sam);
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* cbData) {
  HKEY__ target;
  if (LSTATUS st = Resolve(key, nullptr, false, &target); st != ERROR_SUCCESS) return st;
  if (LSTATUS st = NeedAccess(target, KEY_QUERY_VALUE); st != ERROR_SUCCESS) return st;
  if (!target.ref.hive) return ERROR_FILE_NOT_FOUND;
  DWORD storedType = REG_NONE;
  std::string bytes;
  // A null value name means the key's default value, stored under the empty name.
  LSTATUS st = target.ref.hive->QueryValue(target.path, valueName ? valueName : "", &storedType, &bytes);
  if (st != ERROR_SUCCESS) return st;
  // Set before the copy, so the caller learns the type even from a size query or ERROR_MORE_DATA.
  if (type) *type = storedType;
  return CopyData(bytes, data, cbData);
}

LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD cbData) {
  // Null data is accepted with a size of 0, which stores an empty value.
  if (data == nullptr && cbData != 0) return ERROR_INVALID_PARAMETER;
  HKEY__ target;
  if (LSTATUS st = Resolve(key, nullptr, true, &target); st != ERROR_SUCCESS) return st;
  if (LSTATUS st = NeedAccess(target, KEY_SET_VALUE); st != ERROR_SUCCESS) return st;
  return target.ref.hive->SetValue(target.path, valueName ? valueName : "", type, data, cbData);
}

LSTATUS RegDeleteValueA(HKEY key, const char* valueName) {
  HKEY__ target;
  if (LSTATUS st = Resolve(key, nullptr, true, &target); st != ERROR_SUCCESS) return st;
  if (LSTATUS st = NeedAccess(target, KEY_SET_VALUE); st != ERROR_SUCCESS) return st;
  return target.ref.hive->DeleteValue(target.path, valueName ? valueName : "");
}

LSTATUS RegDeleteTreeA(HKEY key, const char* subKey) {
  HKEY__ target;
  if (LSTATUS st = Resolve(key, subKey, true, &target); st != ERROR_SUCCESS) return st;
  // Without a subkey the handle's own key is the target, and the hive is asked for Contents
  // instead of Tree.
  const bool self = Canonical(subKey).empty();
  return target.ref.hive->DeleteKey(target.path, self ? RegistryHive::Delete::Contents : RegistryHive::Delete::Tree);
}

LSTATUS RegDeleteKeyA(HKEY key, const char* subKey) {
  // Tested on the canonical form, so a lone "\" is refused as well and a handle cannot delete its
  // own key this way.
  if (Canonical(subKey).empty()) return ERROR_INVALID_PARAMETER;
  HKEY__ target;
  if (LSTATUS st = Resolve(key, subKey, true, &target); st != ERROR_SUCCESS) return st;
  return target.ref.hive->DeleteKey(target.path, RegistryHive::Delete::Key);
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* cchName, DWORD*, char* cls, DWORD* cchClass,
                      void* lastWrite) {
  HKEY__ target;
  if (LSTATUS st = Resolve(key, nullptr, false, &target); st != ERROR_SUCCESS) return st;
  if (LSTATUS st = NeedAccess(target, KEY_ENUMERATE_SUB_KEYS); st != ERROR_SUCCESS) return st;
  // A hive that does not exist yet lists as empty, so a caller's loop over the indexes ends
  // normally.
  if (!target.ref.hive) return ERROR_NO_MORE_ITEMS;
  std::string found;
  if (LSTATUS st = target.ref.hive->EnumKey(target.path, index, &found); st != ERROR_SUCCESS) return st;
  if (LSTATUS st = CopyName(found, name, cchName); st != ERROR_SUCCESS) return st;
  // Key classes are not kept: the class comes back empty and the write time below as zero.
  if (cls && cchClass && *cchClass > 0) cls[0] = '\0';
  if (cchClass) *cchClass = 0;
  if (lastWrite) std::memset(lastWrite, 0, 8);  // a FILETIME
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, char* valueName, DWORD* cchValueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* cbData) {
  HKEY__ target;
  if (LSTATUS st = Resolve(key, nullptr, false, &target); st != ERROR_SUCCESS) return st;
  if (LSTATUS st = NeedAccess(target, KEY_QUERY_VALUE); st != ERROR_SUCCESS) return st;
  if (!target.ref.hive) return ERROR_NO_MORE_ITEMS;
  std::string found, bytes;
  DWORD storedType = REG_NONE;
  if (LSTATUS st = target.ref.hive->EnumValue(target.path, index, &found, &storedType, &bytes); st != ERROR_SUCCESS) {
    return st;
  }
  // The name is copied first. If the data then does not fit, *cchValueName already holds the
  // name's length without its terminator, so the caller must set it again before a retry.
  if (LSTATUS st = CopyName(found, valueName, cchValueName); st != ERROR_SUCCESS) return st;
  if (type) *type = storedType;
  return CopyData(bytes, data, cbData);
}

LSTATUS RegCloseKey(HKEY key) {
  if (IsPredefined(key)) return ERROR_SUCCESS;
  HandleTable& table = Handles();
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    // Of two threads closing one handle, the one whose erase succeeds frees it and the other gets
    // ERROR_INVALID_HANDLE.
    if (key == nullptr || table.live.erase(key) == 0) return ERROR_INVALID_HANDLE;
  }
  // The key has left the table by now, so Resolve can no longer reach it, and the hive reference
  // is dropped outside the lock.
  delete key;
  return ERROR_SUCCESS;
}
