// Where the login's hot keys come from and where a save goes, against the
// test permission server over loopback: the setting that forces the local
// files, the server's copy (none, valid, unparsable) and the local files
// (the user's, the older shared one, none). A save that must send nothing
// is followed by a preferences save, which the server then stores first.
#include <zortest/file_text.h>

#include <string>
#include <vector>

#include "login_fixture.h"
#include "zorcommon/DataPath.h"

namespace {
using namespace testservers;

// Runs one login for each row of kCases and checks which table was loaded, then where a save of
// that table ends up. The server copy, the user's file and the shared file get tables with
// different key codes, so the codes read back identify the source. HotKeySources holds the host
// and the interfaces taken from it, and the test body prepares the server, the files and the
// setting before the login, because the login is what reads them. The save is judged by its result
// flag, by the text of the user's file and by the first document the server stores.
std::string Table(LONG code) {
  return "<CZorHotKeys><CKeyMap><CHotKey><KeyCode>" + std::to_string(code) +
         "</KeyCode><Route>a;b</Route></CHotKey></CKeyMap></CZorHotKeys>";
}
constexpr LONG kServerCode = 1, kUserCode = 2, kLegacyCode = 3;
// Both elements are left open, so this is not well-formed XML. It is a different case from having
// no server copy: without one the local files are used, while with this one the expected table is
// empty and the save is not carried out.
constexpr char kBroken[] = "<CZorHotKeys><CKeyMap>";

enum class Server { kNone, kValid, kBroken };
enum class Local { kNone, kUser, kLegacy };

struct Case {
  const char* name;
  bool forceLocal;
  Server server;
  Local local;
  // Empty both for a new user and for an unparsable server copy; the saves field tells the two
  // apart.
  std::vector<LONG> codes;  // the table after the login
  bool saves;               // a save is carried out
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
  // messages.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class HotKeySources : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
  void TearDown() override {
    // The interfaces are released by hand because the CComPtr members would otherwise release them
    // in the fixture's destructor, which runs after TearDown and so after CoUninitialize.
    keys.Release();
    prefs.Release();
    host.Stop();
    CoUninitialize();
  }
  std::vector<LONG> Codes() {
    SAFEARRAY* array = nullptr;
    EXPECT_EQ(keys->GetKeyCodeArray(&array), S_OK);
    std::vector<LONG> out;
    // Starting at -1 makes an empty array, or a bound that could not be read, give an empty
    // vector. The loop counts from 0, so it relies on a zero-based array.
    LONG upper = -1;
    SafeArrayGetUBound(array, 1, &upper);
    for (LONG i = 0; i <= upper; ++i) {
      LONG value = 0;
      SafeArrayGetElement(array, &i, &value);
      out.push_back(value);
    }
    SafeArrayDestroy(array);
    return out;
  }

  zortest::LoginHost host;
  CComPtr<IZorHotKeys> keys;
  CComPtr<IZorPrefs> prefs;
};

TEST_P(HotKeySources, TheLoginLoadsFromItsSourceAndASaveGoesWhereTheSettingSays) {
  const Case& c = GetParam();
  host.server.holdPrefs("alice", "<CZorPrefs><DefaultQty>5</DefaultQty></CZorPrefs>");
  // Server::kNone matches neither condition, so the server then holds no hot keys for this user.
  if (c.server == Server::kValid) host.server.holdHotKeys("alice", Table(kServerCode));
  if (c.server == Server::kBroken) host.server.holdHotKeys("alice", kBroken);
  if (c.local == Local::kUser) zortest::WriteFileText(GetDataPath("alice-ZorHotKeys.xml"), Table(kUserCode));
  if (c.local == Local::kLegacy) zortest::WriteFileText(GetDataPath("ZorHotKeys.xml"), Table(kLegacyCode));
  ConnectionScript script;
  script.acknowledgement = permmsg::acknowledgement("127.0.0.1:7100", "127.0.0.1:7000", "127.0.0.1:1776");
  host.server.setScripts({script});
  // Written before the host starts and logs in, so that the login already finds the setting.
  if (c.forceLocal) {
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    reg.SetDWORD("ForceLocalHotKeys", 1);
  }
  ASSERT_TRUE(host.Start());
  host.Silent();
  ASSERT_TRUE(host.Login());
  CComQIPtr<IZorComMgrPriv> priv(host.mgr.p);
  ASSERT_EQ(priv->get_HotKeys(&keys), S_OK);
  prefs = host.Prefs();
  EXPECT_EQ(Codes(), c.codes);

  VARIANT_BOOL done = VARIANT_FALSE;
  // The call is expected to answer S_OK even when nothing is saved; only the flag shows whether
  // the save took place.
  EXPECT_EQ(keys->Serialize(VARIANT_TRUE, &done), S_OK);
  EXPECT_EQ(done, c.saves ? VARIANT_TRUE : VARIANT_FALSE);
  const std::string file = zortest::ReadFileText(GetDataPath("alice-ZorHotKeys.xml"));
  if (c.saves) {
    // The save goes to the user's own file even if the login read the shared one. In the
    // LegacyFile row, code 3 comes from ZorHotKeys.xml and its route must then appear in
    // alice-ZorHotKeys.xml. In NewUser the table is empty, so no route may appear.
    EXPECT_EQ(file.find("<Route>a;b</Route>") != std::string::npos, !c.codes.empty()) << file;
  }
  const bool sends = c.saves && !c.forceLocal;
  if (!sends) {
    VARIANT_BOOL saved = VARIANT_FALSE;
    ASSERT_EQ(prefs->Serialize(VARIANT_TRUE, VARIANT_FALSE, &saved), S_OK);
  }
  std::optional<StoredSave> first = host.server.waitForSave(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->kind, sends ? StoredSave::Kind::HotKeys : StoredSave::Kind::Prefs);
  if (sends) {
    EXPECT_EQ(first->document, file) << "the server copy is the file's text";
    std::optional<ReceivedMessage> line = host.server.waitForMessage('Q', 1);
    ASSERT_TRUE(line);
    EXPECT_NE(line->line.find("126="), std::string::npos);
    if (!c.codes.empty()) {
      EXPECT_NE(line->line.find("a%26%b"), std::string::npos) << "\";\" travels as \"%26%\"";
    }
  }
}

// Every cell of forced x server copy x local file.
const Case kCases[] = {
    {"ServerCopy", false, Server::kValid, Local::kUser, {kServerCode}, true},
    {"ServerCopyLegacyFile", false, Server::kValid, Local::kLegacy, {kServerCode}, true},
    {"ServerCopyNoFile", false, Server::kValid, Local::kNone, {kServerCode}, true},
    {"BrokenServerCopy", false, Server::kBroken, Local::kUser, {}, false},
    {"BrokenServerCopyLegacyFile", false, Server::kBroken, Local::kLegacy, {}, false},
    {"BrokenServerCopyNoFile", false, Server::kBroken, Local::kNone, {}, false},
    {"UserFile", false, Server::kNone, Local::kUser, {kUserCode}, true},
    {"LegacyFile", false, Server::kNone, Local::kLegacy, {kLegacyCode}, true},
    {"NewUser", false, Server::kNone, Local::kNone, {}, true},
    {"ForcedUserFile", true, Server::kValid, Local::kUser, {kUserCode}, true},
    {"ForcedLegacyFile", true, Server::kValid, Local::kLegacy, {kLegacyCode}, true},
    {"ForcedNoFile", true, Server::kValid, Local::kNone, {}, true},
    {"ForcedBrokenServerCopy", true, Server::kBroken, Local::kUser, {kUserCode}, true},
    {"ForcedBrokenServerCopyLegacyFile", true, Server::kBroken, Local::kLegacy, {kLegacyCode}, true},
    {"ForcedBrokenServerCopyNoFile", true, Server::kBroken, Local::kNone, {}, true},
    {"ForcedNoServerCopyUserFile", true, Server::kNone, Local::kUser, {kUserCode}, true},
    {"ForcedNoServerCopyLegacyFile", true, Server::kNone, Local::kLegacy, {kLegacyCode}, true},
    {"ForcedNewUser", true, Server::kNone, Local::kNone, {}, true},
};
// Two settings by three server states by three local states make 18 rows. A new value in either
// enum needs its rows added and its factor raised here.
static_assert(std::size(kCases) == 2 * 3 * 3);
// GoogleTest builds the test names from the row names, so these have to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, HotKeySources, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
