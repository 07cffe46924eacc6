// The account journal through the order client's dispatcher, the test
// thread standing in for the queue thread: appends, gaps, replays after the
// collection is rebuilt, a cut-short last line, names that would leave the
// data folder, other days' files, and writes racing a close.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <thread>

#include <zortest/box_recorder.h>
#include <zortest/fixed_wall.h>
#include <zortest/signal.h>

#include "journal_fixture.h"
#include "win/clock.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/DataPath.h"

namespace journaltest {
namespace {

constexpr const char* kKey = "B;R;C;1";

class Journal : public JournalFixture {};

TEST_F(Journal, EachNextExecIdIsAppendedAsItsNativeLineUntilJournalingEnds) {
  AddAccount(kKey);
  LoadFully(kKey);
  EXPECT_EQ(RequestsFrom(kKey), std::vector<int32_t>{1}) << "first load of the day";
  ASSERT_TRUE(std::filesystem::exists(PathOf(kKey))) << "created at the load";
  EXPECT_EQ(PathOf(kKey), GetDataPath() + "alice-B;R;C;1-" + CZorAccountJournals::TodaysSuffix());
  for (int32_t id : {1, 2, 3}) Live(kKey, id);
  EXPECT_EQ(ReadFile(PathOf(kKey)), LinesOf(kKey, {1, 2, 3}));
  // 23:50 Eastern: every journal closes; later activity is not cached.
  client->EndAllJournaling();
  Live(kKey, 4);
  EXPECT_EQ(ReadFile(PathOf(kKey)), LinesOf(kKey, {1, 2, 3}));
  EXPECT_EQ(Logged("CZorAccount::CloseJournal(1)").size(), 1u);
}

// After a gap, a repeat or a step back nothing more is cached that day, and
// the next request asks again for what the cache lacks, never from a
// negative number.
TEST_F(Journal, AGapStopsCachingAndTheNextRequestAsksForWhatTheCacheLacks) {
  struct Case {
    std::vector<int32_t> live;
    std::string expected;  // text of the warning
    std::vector<int32_t> written;
    int32_t requestFrom;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 8, 9}, "expected 7, got 8", {1, 2, 3, 4, 5, 6}, 7},
      {{1, 2, 2, 3}, "expected 3, got 2", {1, 2}, 3},
      {{1, 2, 3, 1}, "expected 4, got 1", {1, 2, 3}, 4},
      {{2}, "expected 1, got 2", {}, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string key = "B;R;C;" + std::to_string(++n);
    AddAccount(key);
    LoadFully(key);
    ClearLog();
    for (int32_t id : c.live) Live(key, id);
    std::string lines;
    for (int32_t id : c.written) lines += LineOf(Activity(key, id));
    EXPECT_EQ(ReadFile(PathOf(key)), lines) << key;
    const std::vector<std::string> warned = Logged("WARNING: execid gap detected. ");
    ASSERT_EQ(warned.size(), 1u) << key;
    EXPECT_EQ(warned[0], "WARNING: execid gap detected. " + c.expected + " --\tcaching now OFF for acct " + key);
    Account(key).Reload();  // as a reconnect's list end does
    EXPECT_EQ(RequestsFrom(key), std::vector<int32_t>{c.requestFrom}) << key;
  }
}

// A day whose cache ends at the largest execution id has no next one: any
// live id after it is a gap, told with the id that would have followed.
TEST_F(Journal, AfterTheLargestCachedIdEveryLiveIdIsAGap) {
  constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
  {
    std::ofstream out(PathOf(kKey), std::ios::binary);
    out << LinesOf(kKey, {kLast});
  }
  AddAccount(kKey);
  LoadFully(kKey);
  EXPECT_EQ(RequestsFrom(kKey), std::vector<int32_t>{kLast}) << "the request stops at the largest id";
  ClearLog();
  for (int32_t id : {kLast, 1}) Live(kKey, id);
  EXPECT_EQ(ReadFile(PathOf(kKey)), LinesOf(kKey, {kLast}));
  EXPECT_EQ(Logged("WARNING: execid gap detected. "),
            std::vector<std::string>{"WARNING: execid gap detected. expected 2147483648, got 2147483647 --\tcaching "
                                     "now OFF for acct " + std::string(kKey)});
}

// A second load on the same day replays the file through the dispatcher,
// over a progress bar of the file's size, and asks for what follows.
TEST_F(Journal, ASecondLoadReplaysTheDayAndAsksForWhatFollows) {
  AddAccount(kKey);
  LoadFully(kKey);
  for (int32_t id : {1, 2, 3}) Live(kKey, id);
  const std::string size = std::to_string(ReadFile(PathOf(kKey)).size());
  Rebuild(kKey);
  journal.Take();
  ClearLog();
  LoadFully(kKey);
  const std::vector<std::string> lines = journal.Take();
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  ASSERT_LT(at("positions.Update S3"), static_cast<long>(lines.size())) << "replayed";
  EXPECT_LT(at("loading.ShowWithProgress Loading cached activity: account B;R;C;1 0 " + size + " 0 -1"),
            at("positions.Update S1"));
  EXPECT_LT(at("positions.Update S1"), at("positions.Update S2"));
  EXPECT_LT(at("positions.Update S2"), at("positions.Update S3"));
  EXPECT_LT(at("positions.Update S3"), at("loading.UpdateProgress " + size));
  EXPECT_EQ(RequestsFrom(kKey), std::vector<int32_t>{4});
  Live(kKey, 4);
  EXPECT_EQ(ReadFile(PathOf(kKey)), LinesOf(kKey, {1, 2, 3, 4})) << "appended behind the replayed lines";
  Live(kKey, 6);
  Account(kKey).Reload();
  EXPECT_EQ(RequestsFrom(kKey), (std::vector<int32_t>{4, 5})) << "after a gap: the id after the last one cached";
}

// A line without an execution id is skipped, a repeated id is warned about
// and skipped, and a last line cut short by a crash is dropped so that the
// next line appended stands on its own.
TEST_F(Journal, ReplaySkipsBadLinesAndDropsACutShortLastLine) {
  std::string noId;
  accountstest::Message('F', WireKey(kKey), {{5006, 7}}).GetMessage(noId);
  const std::string two = LinesOf(kKey, {2});
  const std::string four = LinesOf(kKey, {4});
  {
    std::ofstream out(PathOf(kKey), std::ios::binary);
    out << LinesOf(kKey, {1}) << noId << two << two << LinesOf(kKey, {3}) << four.substr(0, four.size() / 2);
  }
  AddAccount(kKey);
  journal.Take();
  LoadFully(kKey);
  std::vector<std::string> updates;
  for (const std::string& line : journal.Take())
    if (line.rfind("positions.Update", 0) == 0) updates.push_back(line);
  EXPECT_EQ(updates, (std::vector<std::string>{"positions.Update S1", "positions.Update S2", "positions.Update S3"}))
      << "neither the line without an id nor the repeated one is replayed";
  const std::vector<std::string> bad = Logged("Warning: bad ExecId last=2, current=2 - ");
  EXPECT_EQ(bad.size(), 1u);
  EXPECT_EQ(RequestsFrom(kKey), std::vector<int32_t>{4});
  Live(kKey, 4);
  EXPECT_EQ(ReadFile(PathOf(kKey)), LinesOf(kKey, {1}) + noId + two + two + LinesOf(kKey, {3}) + four);
}

// Account keys that would name another folder get no journal: the account
// loads without a cache. (The client refuses such user names itself.)
TEST_F(Journal, KeysThatLeaveTheDataFolderGetNoJournal) {
  const char* const keys[] = {"B;..;C;1", "B;R/x;C;2", "../../B;R;C;3", "B;R\\x;C;4"};
  for (const char* key : keys) {
    AddAccount(key);
    LoadFully(key);
    Live(key, 1);
    EXPECT_EQ(RequestsFrom(key), std::vector<int32_t>{1}) << key;
    EXPECT_EQ(Account(key).GetState(), asLoaded) << key;
  }
  EXPECT_EQ(CZorAccountJournal::TodaysPath("../up", "B;R;C;1"), "");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::current_path()))
    if (entry.path().extension() == ".dat") files.push_back(entry.path().string());
  EXPECT_TRUE(files.empty()) << files.front();
  EXPECT_EQ(Logged("the name leaves the data folder").size(), std::size(keys));
}

// Writes on the queue thread and a close on another thread (a tear-down)
// take one lock: the file holds whole lines 1..k, nothing after the close.
TEST_F(Journal, WritesAndACloseOnAnotherThreadLeaveWholeLines) {
  AddAccount(kKey);
  LoadFully(kKey);
  CZorAccount& account = Account(kKey);
  constexpr int32_t kCount = 400;
  std::vector<ZORMessage> messages;
  for (int32_t id = 1; id <= kCount; ++id) messages.push_back(Activity(kKey, id));
  zortest::Signal halfway;
  bool half = false;
  std::thread writer([&] {
    for (int32_t id = 1; id <= kCount; ++id) {
      account.JournalMessage(messages[id - 1], std::to_string(id));
      if (id == kCount / 2) halfway.Notify([&] { half = true; });
    }
  });
  EXPECT_TRUE(halfway.WaitFor([&] { return half; }));
  account.CloseJournal();
  writer.join();
  const std::string content = ReadFile(PathOf(kKey));
  std::string expected;
  int32_t id = 0;
  while (expected.size() < content.size() && id < kCount) expected += LineOf(messages[id++]);
  EXPECT_EQ(content, expected);
  EXPECT_GE(id, kCount / 2);
}

// With "WarnExecId" set the gap is told in a message box, which waits for
// the user with no lock held: another thread reads the account meanwhile.
class JournalWarningBoxes : public JournalFixture {
 protected:
  void BeforeClient() override {
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
    CZorRegistry reg;
    ASSERT_TRUE(reg.Open());
    ASSERT_TRUE(reg.SetDWORD("WarnExecId", 1));
  }
  // Answers each box after another thread has read the account, or gave up.
  struct Probe : zortest::BoxRecorder {
    int Answer(const ZorMessageBoxRequest& box) override {
      reader = std::thread([this] {
        double excess = 0;
        account->get_CurrentExcess(&excess);
        read.Notify([this] { done = true; });
      });
      readWhileShown = read.WaitFor([this] { return done; });
      return BoxRecorder::Answer(box);
    }
    CZorAccount* account = nullptr;
    std::thread reader;
    zortest::Signal read;
    bool done = false, readWhileShown = false;
  };
};

TEST_F(JournalWarningBoxes, AGapIsToldInABoxWhileTheAccountStaysReadable) {
  AddAccount(kKey);
  LoadFully(kKey);
  Probe probe;
  probe.account = &Account(kKey);
  Live(kKey, 1);
  Live(kKey, 3);
  if (probe.reader.joinable()) probe.reader.join();
  EXPECT_EQ(probe.Texts(), std::vector<std::string>{"WARNING: execid gap detected. expected 2, got 3 --\tcaching now "
                                                    "OFF for acct B;R;C;1"});
  EXPECT_TRUE(probe.readWhileShown);
  EXPECT_TRUE(Logged("execid gap").empty()) << "a box instead of the log";
}

// 2026-06-15 03:30 UTC is 23:30 on 2026-06-14 in New York.
class StaleFiles : public JournalFixture {
 protected:
  void BeforeClient() override {
    m_wall.emplace(zortest::UtcMs(2026, 6, 15, 3, 30));
    for (const char* name : kFiles) std::ofstream(GetDataPath(name)) << "x";
  }
  static constexpr const char* kFiles[] = {
      "alice-B;R;C;1-20260613.dat", "alice-B;R;C;1-20260614.dat", "bob-X;Y;Z;9-20260615.dat",
      "bob-X;Y;Z;9-20250614.dat",   "alice-B;R;C;1-20260614.txt", "alice-plain-20260613.dat",
  };
};

TEST_F(StaleFiles, FilesOfEveryOtherEasternDateAreDeletedWhenTheCollectionStarts) {
  EXPECT_EQ(CZorAccountJournals::TodaysSuffix(), "20260614.dat");
  std::vector<std::string> left;
  for (const char* name : kFiles)
    if (std::filesystem::exists(GetDataPath(name))) left.push_back(name);
  EXPECT_EQ(left, (std::vector<std::string>{"alice-B;R;C;1-20260614.dat", "alice-B;R;C;1-20260614.txt",
                                            "alice-plain-20260613.dat"}))
      << "older and newer journals go; other files stay";
  EXPECT_EQ(Logged("deleted stale cache file: ").size(), 3u);
}

}  // namespace
}  // namespace journaltest
