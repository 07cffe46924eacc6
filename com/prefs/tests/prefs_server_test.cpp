// The session's preferences object against the test permission server over
// loopback: the document the login brings, and which saves send it back.
// A save that must send nothing is followed by one that sends: the next
// document the server stores is that one.
#include <zortest/file_text.h>
#include <zortest/other_thread.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "login_fixture.h"
#include "zorcommon/DataPath.h"
#include "win/timer_clock.h"
#include "zorcommon/XMLChecksum.h"

namespace {
using namespace testservers;
using zortest::LoginHost;

constexpr char kHeld[] =
    "<CZorPrefs><Checksum>12345678</Checksum><DefaultQty>5,7</DefaultQty><StringData0>a;b</StringData0></CZorPrefs>";

class PrefsOverLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ConnectionScript script;
    script.acknowledgement = permmsg::acknowledgement("127.0.0.1:7100", "127.0.0.1:7000", "127.0.0.1:1776");
    host.server.setScripts({script});
    ASSERT_TRUE(host.Start());
    host.Silent();
  }
  void TearDown() override {
    prefs.Release();
    host.Stop();
    CoUninitialize();
  }
  void LogIn() {
    ASSERT_TRUE(host.Login());
    prefs = host.Prefs();
    ASSERT_TRUE(prefs);
  }
  bool Save(VARIANT_BOOL block = VARIANT_FALSE) {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(prefs->Serialize(VARIANT_TRUE, block, &done), S_OK);
    return done == VARIANT_TRUE;
  }
  // Saves after turning the order confirmation on or off.
  bool SaveWithConfirmation(bool confirm) {
    prefs->put_ConfirmOrderPlace(confirm ? VARIANT_TRUE : VARIANT_FALSE);
    return Save();
  }
  static std::string CacheFile() { return GetDataPath("alice-ZorPrefs.xml"); }
  static bool Confirms(const StoredSave& save, bool confirm) {
    return save.document.find(confirm ? "<ConfirmPlacement>1<" : "<ConfirmPlacement>0<") != std::string::npos;
  }

  LoginHost host;
  CComPtr<IZorPrefs> prefs;
};

TEST_F(PrefsOverLoopback, TheLoginsDocumentReachesThePreferencesAndAnEditedSaveSendsItOnceWithTheFilesChecksum) {
  host.server.holdPrefs("alice", kHeld);
  LogIn();
  LONG qty = 0;
  prefs->get_DefaultQty(stFuture, &qty);
  EXPECT_EQ(qty, 7);
  CComBSTR text;
  CComQIPtr<IZorPrefsPriv>(prefs.p)->get_StringData(sdString0, &text);
  EXPECT_EQ(text.ToUtf8(), "a;b") << "\"%26%\" restored";

  prefs->put_ConfirmOrderPlace(VARIANT_FALSE);
  EXPECT_TRUE(Save(VARIANT_TRUE)) << "a blocking save returns once its wait is over";
  std::optional<StoredSave> first = host.server.waitForSave(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->user, "alice");
  EXPECT_TRUE(Confirms(*first, false));
  EXPECT_NE(first->document.find("<StringData0>a;b</StringData0>"), std::string::npos);
  EXPECT_EQ(first->checksum, GetXMLFileChecksum(CacheFile().c_str())) << "the file holds what was sent";
  EXPECT_EQ(first->checksum, prefsDocumentChecksum(first->document));
  std::optional<ReceivedMessage> line = host.server.waitForMessage('Q', 1);
  ASSERT_TRUE(line);
  EXPECT_NE(line->line.find("a%26%b"), std::string::npos) << "\";\" travels as \"%26%\"";

  EXPECT_TRUE(Save()) << "unchanged: written, not sent";
  EXPECT_TRUE(SaveWithConfirmation(true));
  std::optional<StoredSave> next = host.server.waitForSave(2);
  ASSERT_TRUE(next);
  EXPECT_TRUE(Confirms(*next, true)) << "the unchanged save sent nothing";
}

// A blocking save waits 3 s on the timer clock after its send; the object's
// lock is not held meanwhile, so another thread reads the preferences.
TEST_F(PrefsOverLoopback, NoReaderWaitsWhileABlockingSaveWaitsAfterItsSend) {
  host.server.holdPrefs("alice", kHeld);
  LogIn();
  auto clock = std::make_shared<ManualTimerClock>();
  SetTimerClock(clock);
  prefs->put_ConfirmOrderPlace(VARIANT_FALSE);
  std::atomic<bool> saved{false};
  IZorPrefs* raw = prefs;
  std::thread saver([raw, &saved] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    VARIANT_BOOL done = VARIANT_FALSE;
    raw->Serialize(VARIANT_TRUE, VARIANT_TRUE, &done);
    saved = true;
    CoUninitialize();
  });
  ASSERT_TRUE(host.server.waitForSave(1)) << "sent before the wait";
  double percent = 0;
  EXPECT_TRUE(zortest::FinishesOnAnotherThread([raw, &percent] { raw->get_PriceWarningPercent(&percent); }));
  EXPECT_DOUBLE_EQ(percent, 20.0);
  EXPECT_FALSE(saved.load()) << "the save is still waiting";
  clock->Advance(3000);
  saver.join();
  EXPECT_TRUE(saved.load());
}

TEST_F(PrefsOverLoopback, ACacheFileThatCannotBeWrittenSendsNothingAndTheNextSaveSends) {
  host.server.holdPrefs("alice", kHeld);
  LogIn();
  std::filesystem::create_directory(CacheFile());
  EXPECT_TRUE(SaveWithConfirmation(false)) << "the save still ends";
  std::filesystem::remove(CacheFile());
  EXPECT_TRUE(Save());
  std::optional<StoredSave> first = host.server.waitForSave(1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(Confirms(*first, false));
  EXPECT_EQ(first->checksum, GetXMLFileChecksum(CacheFile().c_str()));
}

TEST_F(PrefsOverLoopback, WithLocalPrefsForcedTheCacheFileIsReadAndWrittenAndNothingIsSent) {
  host.server.holdPrefs("alice", kHeld);
  zortest::WriteFileText(CacheFile(), "<CZorPrefs><DefaultQty>8</DefaultQty></CZorPrefs>");
  CZorRegistry reg;
  ASSERT_TRUE(reg.Open());
  reg.SetDWORD("ForceLocalPrefs", 1);
  LogIn();
  LONG qty = 0;
  prefs->get_DefaultQty(stEquity, &qty);
  EXPECT_EQ(qty, 8) << "the cache file, not the server's document";
  EXPECT_TRUE(SaveWithConfirmation(false));
  EXPECT_NE(zortest::ReadFileText(CacheFile()).find("<ConfirmPlacement>0<"), std::string::npos);

  reg.SetDWORD("ForceLocalPrefs", 0);
  EXPECT_TRUE(SaveWithConfirmation(true));
  std::optional<StoredSave> first = host.server.waitForSave(1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(Confirms(*first, true)) << "the forced save sent nothing";
}

}  // namespace
