// The journal across processes: a restarted client (a second process)
// replays the day and asks for what follows; a process holding the journal
// keeps it from a second one; a writer killed amid its appends loses at most
// the line it was writing, and the next process replays the rest.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <zortest/fixed_wall.h>
#include <zortest/following_wall.h>
#include <zortest/peer_process.h>

#include "CZorAccountJournal.h"
#include "journal_messages.h"

namespace journaltest {
namespace {

using zortest::PeerProcess;

const std::string kPeer = std::string(ZOR_BIN_DIR) + "/zororders_journal_peer";
constexpr const char* kKey = "B;R;C;1";

// The wall clock of the peers and of this process: the day's journal is
// named in each, and a midnight between them would part their days.
const std::vector<std::string> kMorning = {std::to_string(zortest::kWorkdayMorningEastern)};

std::string PathOf() { return CZorAccountJournal::TodaysPath(kUser, kKey); }

class JournalProcesses : public ::testing::Test {
 protected:
  static std::string Started(PeerProcess& peer) {
    return peer.Started() ? peer.ReadLine() : "<not started>";
  }
  zortest::InstalledWall m_wall{zortest::kWorkdayMorningEastern};
};

TEST_F(JournalProcesses, ARestartedClientReplaysTheDayAndAsksForWhatFollows) {
  {
    PeerProcess first(kPeer, kMorning);
    ASSERT_EQ(Started(first), "peer ready");
    EXPECT_EQ(first.Ask(std::string("load ") + kKey), "loaded replayed=0 from=1");
    EXPECT_EQ(first.Ask(std::string("append ") + kKey + " 1 5"), "appended 5");
    // Not shared: a second client of the user meanwhile runs without a cache.
    PeerProcess other(kPeer, kMorning);
    ASSERT_EQ(Started(other), "peer ready");
    EXPECT_EQ(other.Ask(std::string("load ") + kKey), "loaded replayed=0 from=1");
    other.Send("quit");
    EXPECT_EQ(other.Wait(), 0);
    first.Send("quit");
    EXPECT_EQ(first.Wait(), 0);
  }
  EXPECT_EQ(ReadFile(PathOf()), LinesOf(kKey, 1, 5));
  PeerProcess second(kPeer, kMorning);
  ASSERT_EQ(Started(second), "peer ready");
  EXPECT_EQ(second.Ask(std::string("load ") + kKey), "loaded replayed=5 from=6");
  EXPECT_EQ(second.Ask(std::string("append ") + kKey + " 6 6"), "appended 6");
  second.Send("quit");
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_EQ(ReadFile(PathOf()), LinesOf(kKey, 1, 6));
}

TEST_F(JournalProcesses, AWriterKilledAmidItsAppendsLosesAtMostTheLineItWasWriting) {
  {
    PeerProcess writer(kPeer, kMorning);
    ASSERT_EQ(Started(writer), "peer ready");
    EXPECT_EQ(writer.Ask(std::string("load ") + kKey), "loaded replayed=0 from=1");
    ASSERT_EQ(writer.Ask(std::string("flood ") + kKey + " 1"), "at 100");
    writer.Signal(SIGKILL);
    EXPECT_EQ(writer.Wait(), 128 + SIGKILL);
  }
  const std::string left = ReadFile(PathOf());
  // Every whole line is the next id's; at most a part of one more follows.
  const auto line = [](int32_t id) { return LineOf(Activity(kKey, id)); };
  int32_t whole = 0;
  size_t at = 0;
  while (left.compare(at, line(whole + 1).size(), line(whole + 1)) == 0) at += line(++whole).size();
  ASSERT_GE(whole, 100);
  EXPECT_LT(left.size() - at, line(whole + 1).size()) << "more than the line being written is lost";
  EXPECT_EQ(left.substr(at), line(whole + 1).substr(0, left.size() - at));
  PeerProcess next(kPeer, kMorning);
  ASSERT_EQ(Started(next), "peer ready");
  EXPECT_EQ(next.Ask(std::string("load ") + kKey),
            "loaded replayed=" + std::to_string(whole) + " from=" + std::to_string(whole + 1));
  const std::string after = std::to_string(whole + 1);
  EXPECT_EQ(next.Ask(std::string("append ") + kKey + " " + after + " " + after), "appended " + after);
  next.Send("quit");
  EXPECT_EQ(next.Wait(), 0);
  EXPECT_EQ(ReadFile(PathOf()), LinesOf(kKey, 1, whole + 1));
}

// A fill's trades row is on disk once it is written: a process killed right
// after the fill keeps it. The next process replays the day's journal and
// writes the rows the trades log lacks (here the one a crash between the
// journal's line and the row would lose), none that it holds, though two
// executions make the same row.
TEST_F(JournalProcesses, AfterACrashTheTradesLogLacksNoExecutionOfTheJournal) {
  using namespace std::chrono;
  const std::vector<std::string> wall = {
      std::to_string(duration_cast<milliseconds>((sys_days{year{2026} / 6 / 15} + hours{18}).time_since_epoch()).count())};
  const std::string header = "Account,BuySell,Quantity,Symbol,Price,Route,Time,TraderID\r\n";
  const auto row = [](const char* quantity) {
    return std::string("B;R;C;1,Buy,") + quantity + ",IBM,10.50,ARCA,20260615-14:30:00,T1\r\n";
  };
  std::string trades;
  {
    PeerProcess first(kPeer, wall);
    ASSERT_EQ(Started(first), "peer ready");
    trades = first.Ask("trades");
    ASSERT_EQ(trades.rfind("trades ", 0), 0u) << trades;
    trades.erase(0, 7);
    EXPECT_EQ(first.Ask(std::string("load ") + kKey), "loaded replayed=0 from=1");
    EXPECT_EQ(first.Ask(std::string("fill ") + kKey + " 1 100"), "filled 1");
    EXPECT_EQ(first.Ask(std::string("fill ") + kKey + " 2 100"), "filled 2");
    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(), 128 + SIGKILL);
  }
  EXPECT_EQ(ReadFile(trades), header + row("100") + row("100")) << "each row flushed as it was written";
  std::ofstream(trades, std::ios::binary | std::ios::trunc) << header << row("100");

  PeerProcess second(kPeer, wall);
  ASSERT_EQ(Started(second), "peer ready");
  EXPECT_EQ(second.Ask(std::string("load ") + kKey), "loaded replayed=2 from=3");
  EXPECT_EQ(ReadFile(trades), header + row("100") + row("100")) << "the row the log lacked, once";
  EXPECT_EQ(second.Ask(std::string("fill ") + kKey + " 3 50"), "filled 3");
  second.Send("quit");
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_EQ(ReadFile(trades), header + row("100") + row("100") + row("50"));
}

}  // namespace
}  // namespace journaltest
