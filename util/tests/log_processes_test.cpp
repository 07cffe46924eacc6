// Logging across processes: thresholds shared live between two hosts, and
// the viewer program started once, fed by every host, told to quit by the
// last one to unload the library.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <zortest/dialog_script.h>
#include "log_fixture.h"
#include <zortest/peer_process.h>
#include "win/viewer_channel.h"

namespace {

using zortest::LogTest;
using zortest::PeerProcess;

const std::string kPeer = std::string(ZOR_BIN_DIR) + "/zddll_log_peer";

// Every line the peer process wrote to its daily files.
std::string PeerLines(const std::string& logs) {
  std::string all;
  if (!std::filesystem::exists(logs)) return all;
  for (const auto& entry : std::filesystem::directory_iterator(logs)) all += zortest::ReadFile(entry.path());
  return all;
}

// A click in one process's dialog changes what the other writes at once,
// before the dialog closes; Cancel takes it back in both.
TEST_F(LogTest, AnotherProcessSeesDialogChangesAtOnce) {
  PeerProcess peer(kPeer);
  ASSERT_TRUE(peer.Started());
  ASSERT_EQ(peer.ReadLine(), "peer ready");
  EXPECT_EQ(peer.Ask("get"), "3 2");

  zortest::DialogScript script([&](HWND d) {
    zortest::ClickItem(d, 1009);  // log from warnings on
    EXPECT_EQ(peer.Ask("get"), "3 4");
    EXPECT_EQ(peer.Ask("log 3 three"), "ok");
    EXPECT_EQ(peer.Ask("log 4 four"), "ok");
    zortest::ClickItem(d, IDCANCEL);
  });
  EXPECT_EQ(zor_setSeverities(nullptr), 0);
  EXPECT_EQ(peer.Ask("get"), "3 2");
  const std::string lines = PeerLines(work() + "/LOGS");
  EXPECT_NE(lines.find("\tzddll_log_peer\t-W-\tfour\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("three"), std::string::npos) << lines;
  EXPECT_EQ(peer.Ask("quit"), "<eof>");
  EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(LogTest, ViewerStartsOnceReceivesEveryHostAndQuitsWithTheLast) {
  // The tools folder holds a zdmsg that records each start, then runs the real one.
  zortest::TempDir tools;
  const std::string starts = tools / "starts";
  {
    std::ofstream script(tools / "zdmsg");
    script << "#!/bin/sh\necho started >> '" << starts << "'\nexec '" << ZOR_BIN_DIR << "/zdmsg'\n";
  }
  ASSERT_EQ(::chmod((tools / "zdmsg").c_str(), 0755), 0);
  ::setenv("ZOR_TOOLS_DIR", tools.path().c_str(), 1);
  ASSERT_TRUE(zd_setBooleanValue("GlobalSettings", "OpenZDMsg", true));

  PeerProcess first(kPeer);  // starts the viewer at load; the viewer writes on this pipe
  ASSERT_EQ(first.ReadLine(), "peer ready");
  ASSERT_TRUE(zortest::WaitUntil([] { return ZorFindViewerWindow("ZDMsgs"); }));
  PeerProcess second(kPeer);
  ASSERT_EQ(second.ReadLine(), "peer ready");

  EXPECT_EQ(first.Ask("log 3 from the first"), "ok");
  EXPECT_EQ(second.Ask("log 4 from the second"), "ok");
  EXPECT_EQ(second.Ask("log 2 trace stays in the file"), "ok");
  EXPECT_EQ(second.Ask("quit"), "<eof>");
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_TRUE(ZorFindViewerWindow("ZDMsgs"));  // another host still uses it

  // The last host's unload tells the viewer to quit: the pipe they share closes.
  first.Send("quit");
  std::vector<std::string> shown = first.ReadToEnd();
  EXPECT_TRUE(first.AtEof());
  EXPECT_EQ(first.Wait(), 0);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"3|[zddll_log_peer]\tfrom the first",
                                             "4|[zddll_log_peer]\tfrom the second"}));
  EXPECT_EQ(zortest::ReadFile(starts), "started\n");
  EXPECT_FALSE(ZorFindViewerWindow("ZDMsgs"));
}

}  // namespace
