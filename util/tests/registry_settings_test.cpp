// Global settings below Software\Ravelin: fallback to the current user,
// defaults written back, boolean texts and bounded string buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

#include <zortest/temp_dir.h>
#include "win/registry.h"
#include "zddll.h"

namespace {

struct Raw {
  DWORD type;
  std::string bytes;
};

// Goes straight to the registry API instead of the zd_ getters, whose write-back of defaults would
// change what a test wants to inspect. A missing key, a missing value and data larger than buf all
// give nullopt.
std::optional<Raw> ReadRaw(HKEY root, const char* key, const char* value) {
  HKEY k = nullptr;
  const std::string path = std::string("Software\\Ravelin\\") + key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return std::nullopt;
  char buf[4096];
  DWORD type = 0, size = sizeof buf;
  const LSTATUS st = RegQueryValueExA(k, value, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(k);
  if (st != ERROR_SUCCESS) return std::nullopt;
  // The length comes from the query, so a stored terminator stays in bytes: "7" written by
  // WriteText comes back as two bytes.
  return Raw{type, std::string(buf, size)};
}

// Creates the key when it is absent. A failed ASSERT_EQ leaves only this helper, which is why it
// returns void; the calling test runs on and fails at its later checks.
void WriteRaw(HKEY root, const char* key, const char* value, DWORD type, const void* data, DWORD size) {
  HKEY k = nullptr;
  const std::string path = std::string("Software\\Ravelin\\") + key;
  ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(k, value, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(k);
}

void WriteDword(HKEY root, const char* key, const char* value, DWORD v) { WriteRaw(root, key, value, REG_DWORD, &v, 4); }
void WriteText(HKEY root, const char* key, const char* value, const char* s) {
  // The terminator is stored with the text. Tests that need an unterminated or zero-byte value
  // call WriteRaw instead.
  WriteRaw(root, key, value, REG_SZ, s, static_cast<DWORD>(std::strlen(s) + 1));
}

// A value of another type or size also gives nullopt, so nullopt alone does not prove that nothing
// is stored.
std::optional<DWORD> ReadDword(HKEY root, const char* key, const char* value) {
  auto raw = ReadRaw(root, key, value);
  if (!raw || raw->type != REG_DWORD || raw->bytes.size() != 4) return std::nullopt;
  DWORD v;
  std::memcpy(&v, raw->bytes.data(), 4);
  return v;
}

std::optional<std::string> ReadText(HKEY root, const char* key, const char* value) {
  auto raw = ReadRaw(root, key, value);
  if (!raw || raw->type != REG_SZ) return std::nullopt;
  // Stops at the first zero byte, so texts stored with and without a terminator compare equal
  // here.
  return std::string(raw->bytes.c_str());
}

// gtest builds a new fixture for each test, so dir_ is new each time and the cases that expect a
// missing value do not depend on test order.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.UseForRegistry(); }
  // Changes the environment of the whole process, so callers unset the variable before they read
  // the machine values back.
  void DenyLocalMachine() { ::setenv("ZOR_REGISTRY_HKLM_DENIED", "1", 1); }
  zortest::TempDir dir_;
};

// An empty optional means "store nothing" in machine and user, and "nothing may be found" in
// machineAfter and userAfter.
struct FallbackCase {
  const char* name;
  bool denied;
  std::optional<DWORD> machine, user;  // stored before the read
  int result;
  std::optional<DWORD> machineAfter, userAfter;
};

class FallbackTest : public SettingsTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackTest, ReadsFallsBackAndWritesTheDefaultBack) {
  const FallbackCase& c = GetParam();
  // Both values are stored before access is denied, so a case can have a machine value that the
  // getter is unable to reach.
  if (c.machine) WriteDword(HKEY_LOCAL_MACHINE, "ZDMsg", "Display", *c.machine);
  if (c.user) WriteDword(HKEY_CURRENT_USER, "ZDMsg", "Display", *c.user);
  if (c.denied) DenyLocalMachine();
  EXPECT_EQ(zd_getIntValue("ZDMsg", "Display", 3), c.result);
  ::unsetenv("ZOR_REGISTRY_HKLM_DENIED");
  // Both roots are checked, so a default written under the wrong one is noticed too.
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, "ZDMsg", "Display"), c.machineAfter);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, "ZDMsg", "Display"), c.userAfter);
}

// Denied access, not a missing value, is what leads to the current user. With only a user value of
// 9, the answer is still the default 3, stored for the machine while the 9 stays. When denied, the
// machine's 5 is left alone and the user's 9 is returned, or 3 is stored for the user if there was
// none.
INSTANTIATE_TEST_SUITE_P(
    Table, FallbackTest,
    ::testing::Values(
        FallbackCase{"FreshMachineWritesDefault", false, {}, {}, 3, 3u, {}},
        FallbackCase{"MachineValueRead", false, 5u, {}, 5, 5u, {}},
        FallbackCase{"MissingKeyDoesNotFallBack", false, {}, 9u, 3, 3u, 9u},
        FallbackCase{"DeniedIgnoresMachineValue", true, 5u, {}, 3, 5u, 3u},
        FallbackCase{"DeniedReadsUserValue", true, 5u, 9u, 9, 5u, 9u}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored type decides, not the content: "7" as REG_SZ is not converted, so the default 1 is
// returned and replaces it as a REG_DWORD.
TEST_F(SettingsTest, IntegerStoredAsTextIsReplacedByTheDefault) {
  WriteText(HKEY_LOCAL_MACHINE, "GlobalSettings", "InstallType", "7");
  EXPECT_EQ(zd_getInstallType(), 1);
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, "GlobalSettings", "InstallType"), 1u);
  WriteDword(HKEY_LOCAL_MACHINE, "GlobalSettings", "InstallType", 4);
  EXPECT_EQ(zd_getInstallType(), 4);
}

TEST_F(SettingsTest, BooleanTextsReadByTheirFirstCharacter) {
  // A leading t or y in either case means true; "1", a leading space and the empty text mean
  // false.
  const struct {
    const char* stored;
    bool expected;
  } cases[] = {{"True", true}, {"yes", true}, {"TRUE", true}, {"t", true}, {"Y", true},
               {"False", false}, {"1", false}, {"no", false}, {"", false}, {" true", false}};
  for (const auto& c : cases) {
    // The empty text is stored as one terminator byte, so it counts as present and reads as false,
    // unlike a value with no bytes.
    WriteText(HKEY_LOCAL_MACHINE, "GlobalSettings", "Flag", c.stored);
    // The default is the opposite of the expected answer, so a getter that ignored the stored text
    // would fail.
    EXPECT_EQ(zd_getBooleanValue("GlobalSettings", "Flag", !c.expected), c.expected) << '"' << c.stored << '"';
    // A present value is never rewritten.
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "GlobalSettings", "Flag"), std::string(c.stored));
  }
  EXPECT_TRUE(zd_getBooleanValue("GlobalSettings", "Missing", true));
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "GlobalSettings", "Missing"), std::string("True"));
  EXPECT_FALSE(zd_getBooleanValue("GlobalSettings", "OpenZDMsg", false));
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "GlobalSettings", "OpenZDMsg"), std::string("False"));
  // A number is not read as a boolean: it is replaced by the default's text.
  WriteDword(HKEY_LOCAL_MACHINE, "GlobalSettings", "Number", 1);
  EXPECT_TRUE(zd_getBooleanValue("GlobalSettings", "Number", true));
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "GlobalSettings", "Number"), std::string("True"));
}

TEST_F(SettingsTest, StringValuesStayWithinTheCallersBuffer) {
  char out[16];
  WriteText(HKEY_LOCAL_MACHINE, "Corvintal", "PermsAddr", "10.0.0.1");
  std::memset(out, 'Z', sizeof out);
  // An exact fit: eight characters and the terminator take all 9 bytes.
  zd_getStringValue("Corvintal", "PermsAddr", out, 9, "x");
  EXPECT_STREQ(out, "10.0.0.1");

  // A default longer than the buffer fills it without a terminator; the
  // registry receives the whole default.
  std::memset(out, 'Z', sizeof out);
  zd_getStringValue("Corvintal", "Host", out, 4, "abcdef");
  // Compared by length because there is no terminator; the fifth character is still the fill, so
  // nothing was written past len.
  EXPECT_EQ(std::string(out, 5), "abcdZ");
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "Corvintal", "Host"), std::string("abcdef"));

  // A stored text too long for the buffer answers the default and is kept.
  std::memset(out, 'Z', sizeof out);
  // One byte less than the text and its terminator need. The default is used, and the rest of the
  // 8 bytes is zeroed.
  zd_getStringValue("Corvintal", "PermsAddr", out, 8, "dflt");
  EXPECT_EQ(std::string(out, 8), std::string("dflt\0\0\0\0", 8));
  EXPECT_EQ(out[8], 'Z');
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "Corvintal", "PermsAddr"), std::string("10.0.0.1"));

  // An empty stored value (no bytes at all) counts as missing.
  WriteRaw(HKEY_LOCAL_MACHINE, "Corvintal", "Empty", REG_SZ, "", 0);
  zd_getStringValue("Corvintal", "Empty", out, sizeof out, "filled");
  EXPECT_STREQ(out, "filled");
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "Corvintal", "Empty"), std::string("filled"));

  // Stored without a terminator: terminated where the buffer has room.
  WriteRaw(HKEY_LOCAL_MACHINE, "Corvintal", "Bare", REG_SZ, "abc", 3);
  std::memset(out, 'Z', sizeof out);
  zd_getStringValue("Corvintal", "Bare", out, sizeof out, "d");
  // The buffer was filled with 'Z', so this holds only if the getter itself put a zero after the
  // "c".
  EXPECT_STREQ(out, "abc");
}

TEST_F(SettingsTest, WorkingDirectoryIsStoredTextOrCurrentDirectoryWithSlash) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  const std::string expected = std::string(cwd) + "/";
  char out[4096];
  ASSERT_TRUE(zd_getWorkingDirectory(out, sizeof out));
  EXPECT_EQ(std::string(out), expected);
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "GlobalSettings", "CurrentDirectory"), expected);

  WriteText(HKEY_LOCAL_MACHINE, "GlobalSettings", "CurrentDirectory", "/data/x");
  // A stored path comes back as it is, with no slash added.
  ASSERT_TRUE(zd_getWorkingDirectory(out, sizeof out));
  EXPECT_STREQ(out, "/data/x");
  // A stored value that fills len is copied without a terminator.
  std::memset(out, 'Z', sizeof out);
  ASSERT_TRUE(zd_getWorkingDirectory(out, 7));
  EXPECT_EQ(std::string(out, 8), "/data/xZ");

  // The current directory is cut to the buffer, terminated, and stored whole.
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\Ravelin\\GlobalSettings");
  // With the key deleted the current directory is used again. A len of 3 leaves two characters and
  // a terminator, so "/home/" would give "/h".
  ASSERT_TRUE(zd_getWorkingDirectory(out, 3));
  EXPECT_EQ(std::string(out), expected.substr(0, 2));
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "GlobalSettings", "CurrentDirectory"), expected);
}

TEST_F(SettingsTest, SettersReportWhetherTheValueWasWritten) {
  EXPECT_TRUE(zd_setIntValue("ZDMsg", "Log", 4));
  EXPECT_TRUE(zd_setBooleanValue("GlobalSettings", "OpenZDMsg", true));
  EXPECT_TRUE(zd_setStringValue("Corvintal", "PermsAddr", "host"));
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, "ZDMsg", "Log"), 4u);
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "GlobalSettings", "OpenZDMsg"), std::string("True"));
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "Corvintal", "PermsAddr"), std::string("host"));

  DenyLocalMachine();
  // Succeeds although the machine root is denied, because the value goes to the current user; the
  // machine keeps the earlier 4.
  EXPECT_TRUE(zd_setIntValue("ZDMsg", "Log", 5));
  ::unsetenv("ZOR_REGISTRY_HKLM_DENIED");
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, "ZDMsg", "Log"), 5u);
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, "ZDMsg", "Log"), 4u);

  // No registry at all: setters fail, getters answer their defaults.
  ::setenv("ZOR_REGISTRY_DIR", "/dev/null/registry", 1);
  // /dev/null is not a directory, so no registry can be created below it.
  EXPECT_FALSE(zd_setIntValue("ZDMsg", "Log", 1));
  EXPECT_FALSE(zd_setStringValue("ZDMsg", "Text", "x"));
  EXPECT_EQ(zd_getIntValue("ZDMsg", "Log", 2), 2);
  EXPECT_TRUE(zd_getBooleanValue("GlobalSettings", "OpenZDMsg", true));
}

}  // namespace
