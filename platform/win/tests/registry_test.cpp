// The registry stand-in: keys and typed values in the two SQLite hives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <zortest/temp_dir.h>
#include "win/registry.h"

namespace {

// "<prefix><n>" (built by appending: GCC 12 warns falsely on literal + string).
std::string Numbered(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

class RegistryTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture object for each test, so each one starts with a
  // temporary registry folder of its own and can reuse key names freely.
  void SetUp() override { dir_.UseForRegistry(); }

  // Returns an open key that the caller must close. It uses EXPECT because ASSERT needs a function
  // that returns void. After a failure the test therefore carries on with whatever the call left
  // in the key, which starts as null.
  static HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                              disposition),
              ERROR_SUCCESS);
    return key;
  }
  static LSTATUS Open(HKEY root, const char* path, REGSAM sam, HKEY* key) {
    return RegOpenKeyExA(root, path, 0, sam, key);
  }
  // An ASSERT in a helper leaves only the helper. The failure is recorded, but the calling test
  // goes on to its next line.
  static void SetDword(HKEY key, const char* name, DWORD v) {
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v), ERROR_SUCCESS);
  }
  static void SetString(HKEY key, const char* name, const char* s) {
    // The stored size includes the terminating null, so "/data/" takes 7 bytes and reads back as a
    // complete C string.
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(s),
                             static_cast<DWORD>(std::strlen(s) + 1)),
              ERROR_SUCCESS);
  }
  // The DWORD stored at root\path\name, or -1 when there is none.
  static int64_t ReadDword(HKEY root, const char* path, const char* name) {
    HKEY key = nullptr;
    if (Open(root, path, KEY_READ, &key) != ERROR_SUCCESS) return -1;
    DWORD type = 0, v = 0, size = sizeof v;
    const LSTATUS st = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size);
    RegCloseKey(key);
    // The wider signed result keeps -1 apart from each possible DWORD, 0xffffffff included. A
    // value of another type also counts as none.
    return st == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int64_t>(v) : -1;
  }

  zortest::TempDir dir_;
};

TEST_F(RegistryTest, TypedValuesRoundTripUnderCaseInsensitiveNames) {
  DWORD disposition = 0;
  // One call creates the whole path, the missing parent keys included. The disposition then tells
  // whether the last key is new.
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Ravelin\\GlobalSettings", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  SetDword(key, "InstallType", 7);
  SetString(key, "CurrentDirectory", "/data/");
  // The zeros at the start and end show that binary data is stored by its given length. Treating
  // it as text would cut it at the first byte.
  const BYTE blob[] = {0, 1, 2, 0xff, 0};
  ASSERT_EQ(RegSetValueExA(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  RegCloseKey(key);

  // The same path in other letter case must open the key made above, not create a second one. Only
  // the disposition matters here, so the handle is closed at once.
  RegCloseKey(Create(HKEY_CURRENT_USER, "SOFTWARE\\ravelin\\globalsettings", &disposition));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  ASSERT_EQ(Open(HKEY_CURRENT_USER, "software\\RAVELIN\\GlobalSettings", KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // With no data buffer the call still succeeds and reports the type and the size needed, so a
  // caller can size its buffer first.
  ASSERT_EQ(RegQueryValueExA(key, "installtype", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  char text[16];
  // The size goes in as the room in the buffer and comes out as the bytes stored, so it has to be
  // set again before each query.
  size = sizeof text;
  ASSERT_EQ(RegQueryValueExA(key, "CURRENTDIRECTORY", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 7u);
  EXPECT_STREQ(text, "/data/");
  BYTE back[8];
  size = sizeof back;
  ASSERT_EQ(RegQueryValueExA(key, "blob", nullptr, &type, back, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  ASSERT_EQ(size, sizeof blob);
  EXPECT_EQ(std::memcmp(back, blob, sizeof blob), 0);

  // Three bytes cannot hold the 7 that are stored. The call fails, but replaces 3 with 7 so that
  // the caller knows how much room to provide.
  size = 3;
  EXPECT_EQ(RegQueryValueExA(key, "CurrentDirectory", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // Read access cannot write.
  EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_DWORD, back, 4), ERROR_ACCESS_DENIED);
  RegCloseKey(key);

  // The variable still holds the handle closed above. A failed open must overwrite it with null,
  // so that the stale handle cannot be taken for a result.
  EXPECT_EQ(Open(HKEY_CURRENT_USER, "Software\\Nothing", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // The path exists under the current user only. Finding it here would mean that the two hives
  // share their keys.
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "Software\\Ravelin\\GlobalSettings", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, EnumeratesSubkeysAndValuesInNameOrder) {
  HKEY root = Create(HKEY_LOCAL_MACHINE, "Software\\Enum");
  // The subkeys are made out of name order and relative to an open key, so the order found below
  // cannot come from the order of creation.
  RegCloseKey(Create(root, "beta"));
  // This creates Alpha as well as Deep. Only Alpha is a direct subkey of the enumerated key, so
  // Deep must not show up in the list.
  RegCloseKey(Create(root, "Alpha\\Deep"));
  RegCloseKey(Create(root, "Gamma"));
  SetDword(root, "b", 2);
  SetDword(root, "A", 1);

  std::vector<std::string> keys;
  char name[32];
  // The loop has no count to go by and ends when an index lies past the last subkey. Another error
  // fails the test instead of looping forever.
  for (DWORD i = 0;; ++i) {
    // Reset on each pass, because the call replaces the buffer size with the length of the name.
    // That length leaves out the terminating null, unlike the size of a string value.
    DWORD cch = sizeof name;
    const LSTATUS st = RegEnumKeyExA(root, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (st == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(st, ERROR_SUCCESS);
    EXPECT_EQ(cch, std::strlen(name));
    keys.push_back(name);
  }
  // Sorting ignores case: a plain byte order would put "Gamma" before "beta", since capitals come
  // first. The names keep the case they were created with.
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
  // "Alpha" needs six characters with its terminating null, so room for three is refused instead
  // of yielding a shortened name.
  DWORD cch = 3;
  EXPECT_EQ(RegEnumKeyExA(root, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  DWORD type = 0, v = 0, size = sizeof v;
  cch = sizeof name;
  // "A" was set after "b" and still has index 0, so values too are ordered by name and not by the
  // time they were written.
  ASSERT_EQ(RegEnumValueA(root, 0, name, &cch, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size), ERROR_SUCCESS);
  EXPECT_STREQ(name, "A");
  EXPECT_EQ(v, 1u);
  cch = sizeof name;
  // Data and size may both be null when only the name and type are wanted.
  ASSERT_EQ(RegEnumValueA(root, 1, name, &cch, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "b");
  cch = sizeof name;
  EXPECT_EQ(RegEnumValueA(root, 2, name, &cch, nullptr, &type, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(root);
}

TEST_F(RegistryTest, DeletesKeysValuesAndTrees) {
  HKEY root = Create(HKEY_CURRENT_USER, "Software\\Del");
  // This handle stays open while its key is deleted further down, which is what the later write
  // through it relies on.
  HKEY child = Create(root, "Child");
  RegCloseKey(Create(child, "Grand"));
  SetDword(child, "v", 1);
  EXPECT_EQ(RegDeleteValueA(child, "v"), ERROR_SUCCESS);
  // Deleting a value twice is reported as not found, so a caller can tell that nothing was there
  // to remove.
  EXPECT_EQ(RegDeleteValueA(child, "v"), ERROR_FILE_NOT_FOUND);
  // A key with subkeys is not deleted on its own.
  EXPECT_EQ(RegDeleteKeyA(root, "Child"), ERROR_ACCESS_DENIED);
  // The grandchild goes first, through a path of two levels in other letter case. With no subkeys
  // left, the same delete of Child that was refused above now succeeds.
  EXPECT_EQ(RegDeleteKeyA(root, "child\\grand"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(root, "Child"), ERROR_SUCCESS);
  // The handle itself is still open, so the answer is that its key was deleted, not that the
  // handle is invalid. The write must not bring the key back.
  EXPECT_EQ(RegSetValueExA(child, "v", 0, REG_NONE, nullptr, 0), ERROR_KEY_DELETED);
  RegCloseKey(child);

  RegCloseKey(Create(root, "A\\B\\C"));
  RegCloseKey(Create(root, "AB"));  // shares a prefix with A, not a subkey of it
  // Removes A, A\B and A\B\C in one call, again without regard to case. Matching by bare text
  // prefix would take AB along, so the open of AB below guards the boundary at the backslash.
  EXPECT_EQ(RegDeleteTreeA(root, "a"), ERROR_SUCCESS);
  HKEY key = nullptr;
  EXPECT_EQ(Open(root, "A\\B", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(Open(root, "AB", KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // A tree delete of a missing key is an error, not a silent success.
  EXPECT_EQ(RegDeleteTreeA(root, "Missing"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(root);
}

TEST_F(RegistryTest, BadHandlesAnswerInvalidHandle) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\H");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The handle keeps its old value after the close, and using it again must give an error code
  // instead of touching freed state.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  // The predefined roots are not opened by the caller, yet closing one is accepted. Code that
  // closes whichever key it was handed needs no special case for them.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryTest, DeniedLocalMachineRefusesWritesButStillReads) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Ravelin\\ZDMsg");
  // The value is written before access is denied, so that the read further down has something to
  // find.
  SetDword(key, "Display", 4);
  RegCloseKey(key);

  ::setenv("ZOR_REGISTRY_HKLM_DENIED", "1", 1);
  // Full access includes the right to write, so the open itself is refused. The caller learns of
  // the denial here and not at its first write.
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "Software\\Ravelin\\ZDMsg", KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_ACCESS_DENIED);
  // Reading goes through a handle opened with KEY_READ, which the denial leaves alone.
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, "Software\\Ravelin\\ZDMsg", "Display"), 4);
  ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "Software\\Ravelin", KEY_READ, &key), ERROR_SUCCESS);
  HKEY sub = nullptr;
  // The denial also holds for a path relative to an open key, and asking for the single right to
  // set values is enough to trigger it.
  EXPECT_EQ(Open(key, "ZDMsg", KEY_SET_VALUE, &sub), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(key, "ZDMsg"), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  // The current user is unaffected.
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Ravelin\\ZDMsg"));
}

TEST_F(RegistryTest, UnwritableLocalMachineFileIsDenied) {
  // Root may write to a file whatever its mode bits say, so the denial expected below could not
  // happen.
  if (::geteuid() == 0) GTEST_SKIP() << "file modes do not bind root";
  // Creating a key first makes sure that the hive file exists before its mode is changed.
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Software\\Ravelin"));
  // Mode 0400 leaves the owner read access only. The refusal then comes from the file itself,
  // without the environment setting used in the test before.
  ASSERT_EQ(::chmod((dir_ / "registry/local_machine.db").c_str(), 0400), 0);
  HKEY key = nullptr;
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "Software\\Ravelin", KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, ClassesRootPrefersTheCurrentUser) {
  const char* server = "CLSID\\{0000-1}\\InprocServer32";
  HKEY key = Create(HKEY_CLASSES_ROOT, server);
  // The empty name stands for the key's default value. The reader below asks for the same value
  // with a null name.
  SetString(key, "", "/opt/machine.so");
  RegCloseKey(key);
  // Reads through the merged root each time it is called, so the same question can be asked before
  // and after the user's entry exists. "-" marks a missing key and cannot be mistaken for an empty
  // path.
  auto readServer = [&] {
    HKEY k = nullptr;
    if (Open(HKEY_CLASSES_ROOT, server, KEY_READ, &k) != ERROR_SUCCESS) return std::string("-");
    char path[64] = "";
    DWORD size = sizeof path;
    RegQueryValueExA(k, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(k);
    return std::string(path);
  };
  EXPECT_EQ(readServer(), "/opt/machine.so");
  // A key created through the classes root, with machine rights at hand, lands under the machine's
  // Software\Classes. Here it is opened by that real path.
  ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID\\{0000-1}\\InprocServer32", KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);

  // The machine's entry stays in place, so the changed answer below comes from precedence and not
  // from replacement.
  key = Create(HKEY_CURRENT_USER, "Software\\Classes\\CLSID\\{0000-1}\\InprocServer32");
  SetString(key, "", "/home/user.so");
  RegCloseKey(key);
  EXPECT_EQ(readServer(), "/home/user.so");

  // Registration without machine rights lands in the current user's classes.
  ::setenv("ZOR_REGISTRY_HKLM_DENIED", "1", 1);
  // The create through the merged root must succeed although the machine hive refuses writes. The
  // open that follows shows where the key went.
  RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{0000-2}"));
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Classes\\CLSID\\{0000-2}", KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, FolderIsLookedUpAtEveryOpen) {
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\First"));
  // A second, empty folder stands in for another registry while the first keeps its files.
  zortest::TempDir other;
  ::setenv("ZOR_REGISTRY_DIR", (other / "registry").c_str(), 1);
  HKEY key = nullptr;
  // Not found shows that the open went to the new folder. A hive kept from the earlier call would
  // still have held the key.
  EXPECT_EQ(Open(HKEY_CURRENT_USER, "Software\\First", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  ::setenv("ZOR_REGISTRY_DIR", (dir_ / "registry").c_str(), 1);
  // Pointing back at the first folder finds the key again, so switching away neither moved nor
  // erased it.
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\First", KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // A folder that cannot exist: nothing opens, nothing is written.
  ::setenv("ZOR_REGISTRY_DIR", "/dev/null/registry", 1);
  // /dev/null is a device and not a folder, so nothing can be created beneath it, not even by
  // root. The failure is reported as denied access.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
}

// Several threads and several processes write one hive at once; nothing is lost.
TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
  // Four processes and four threads each write 40 values, 320 in all, into one hive.
  constexpr int kWriters = 4, kValues = 40;
  // Each value gets its own create, set and close, so the writers compete over opening the key as
  // well as over the write. The result says whether each step worked, since a forked child cannot
  // report failures through the parent's test framework.
  auto write = [](int writer) {
    for (int i = 0; i < kValues; ++i) {
      HKEY key = nullptr;
      const std::string path = Numbered("Software\\Load\\W", writer);
      if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
          ERROR_SUCCESS) {
        return false;
      }
      const DWORD v = static_cast<DWORD>(i);
      const std::string name = Numbered("v", i);
      const bool ok = RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4) ==
                      ERROR_SUCCESS;
      RegCloseKey(key);
      if (!ok) return false;
    }
    return true;
  };
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    // The children are forked before the test starts its threads. A fork copies only the calling
    // thread, so a lock held by another one at that moment would stay locked in the child.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // _exit ends the child without running destructors or exit handlers, so it cannot delete the
    // temporary folder the others still use or run the rest of the tests.
    if (pid == 0) ::_exit(write(w) ? 0 : 1);
    children.push_back(pid);
  }
  std::vector<std::thread> threads;
  // Each thread writes its own char. A vector of bool packs its elements into shared bits, which
  // would make writes to neighbours a data race.
  std::vector<char> ok(kWriters, 0);
  // Threads use the numbers 4 to 7 and the processes 0 to 3, so each writer has its own key. The
  // index is captured by value because the loop goes on changing it.
  for (int w = 0; w < kWriters; ++w) threads.emplace_back([&, w] { ok[w] = write(kWriters + w); });
  for (auto& t : threads) t.join();
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int w = 0; w < kWriters; ++w) EXPECT_TRUE(ok[w]);
  // The check runs only after the threads and children have ended. Each value must equal its
  // number, so a missing one, read as -1, fails as well as a mixed-up one.
  for (int w = 0; w < 2 * kWriters; ++w) {
    const std::string path = Numbered("Software\\Load\\W", w);
    for (int i = 0; i < kValues; ++i) {
      EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, path.c_str(), Numbered("v", i).c_str()), i);
    }
  }
}

}  // namespace
