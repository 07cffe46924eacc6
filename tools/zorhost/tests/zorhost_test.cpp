// zorhost and the demo as programs: the demo's short mode shows a login;
// zorhost logs in against zorsim, prints the session's events, runs its
// timers faster on request, ends cleanly on SIGTERM, and says clearly what
// is wrong with its arguments, its activation or its login.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include <zortest/registration.h>
#include <zortest/subprocess.h>
#include <zortest/temp_dir.h>

namespace zortest {
namespace {

const std::string kBin = ZOR_BIN_DIR;

// Every program of a test runs with the test's own registry, runtime and
// working folders, also when the test program is started by hand.
class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    dir.UseForRegistry();
    std::filesystem::create_directories(work);
  }
  std::vector<std::string> Host(std::vector<std::string> args) const {
    args.insert(args.begin(), kBin + "/zorhost");
    return args;
  }
  // A program run in the test's working folder, its standard error on the output pipe too.
  SubprocessOptions InWork(int input = SubprocessOptions::kNullInput) const {
    SubprocessOptions options;
    options.folder = work;
    options.input = input;
    options.mergeStderr = true;
    return options;
  }

  TempDir dir;
  std::string work = dir / "work";
};

// Waits until the program has shown a line containing each of `texts`, in
// any order: the sinks of one event are called in turn, so the lines of two
// programs' sinks come in either order.
bool WaitForAll(Subprocess& program, std::vector<std::string> texts) {
  return program
      .WaitForMatch([&](const std::string& line) {
        std::erase_if(texts, [&](const std::string& text) { return line.find(text) != std::string::npos; });
        return texts.empty();
      })
      .has_value();
}

// What zorhost shows of the order session up to its logon, beside the
// permission session's.
const std::vector<std::string> kOrderSessionLoggedOn{
    "OnHealthUpdate server=siPerms state=csLoggedOn", "OnHealthUpdate server=siOrders state=csConnected",
    "OnConnect client=orders code=0", "OnHealthUpdate server=siOrders state=csLoggedOn",
    "OnLogonSucceed client=orders"};

using Demo = HostTest;
using Zorhost = HostTest;

TEST_F(Demo, ShortModeShowsALoginAndLeavesNothingRunning) {
  Subprocess demo({"/bin/bash", ZOR_SOURCE_DIR "/tools/demo.sh", ZOR_BUILD_DIR, "--seconds", "5", "--state",
                     dir / "demo"},
                    InWork());
  EXPECT_TRUE(demo.WaitForLine("OnLogonSucceed")) << demo.Output();
  // The output ends only when every program that shares it has ended.
  EXPECT_EQ(demo.Finish(), 0) << demo.Output();
  EXPECT_TRUE(demo.Saw("OnHealthUpdate server=siPerms state=csLoggedOn")) << demo.Output();
  EXPECT_TRUE(demo.Saw("TimeUp seconds=5")) << demo.Output();
  EXPECT_NE(demo.Output().find("server | Stopped\n"), std::string::npos) << demo.Output();  // zorsim itself
}

TEST_F(Demo, ShowsTheOrderSessionLoggedOnBesideThePermissionSessionAndStopsOnCtrlC) {
  Subprocess demo({"/bin/bash", ZOR_SOURCE_DIR "/tools/demo.sh", ZOR_BUILD_DIR, "--seconds", "0", "--state",
                   dir / "demo"},
                  InWork());
  EXPECT_TRUE(WaitForAll(demo, kOrderSessionLoggedOn)) << demo.Output();
  EXPECT_EQ(demo.Finish(SIGINT), 130) << demo.Output();
  EXPECT_TRUE(demo.Saw("   ZorOrders")) << demo.Output();  // registered
  EXPECT_TRUE(demo.Saw("server | LogonAccepted server=orders user=demo connection=1")) << demo.Output();
  EXPECT_TRUE(demo.Saw("SessionReleased")) << demo.Output();
  EXPECT_NE(demo.Output().find("server | Stopped\n"), std::string::npos) << demo.Output();
}

// The modules registered in this test's registry and zorsim serving
// demo/secret on ports of the system's choice.
class AgainstZorsim : public HostTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Register("libZorCom.so"));
    ASSERT_TRUE(Register("libZorQuote.so"));
    ASSERT_TRUE(Register("libZorOrders.so"));
    sim.emplace(std::vector<std::string>{kBin + "/zorsim", "--perms-port", "0", "--quote-port", "0", "--orders-port",
                                         "0", "--user", "demo", "--password", "secret", "--key-file", key},
                InWork());
    std::optional<std::string> ready = sim->WaitForLine("Ready perms=");
    ASSERT_TRUE(ready) << sim->Output();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(*ready, m, std::regex("perms=(\\S+)")));
    perms = m[1];
  }
  void TearDown() override {
    if (sim) sim->Finish(SIGTERM);
  }
  std::vector<std::string> Login(const char* password, std::vector<std::string> more = {}) const {
    std::vector<std::string> args{"--user", "demo", "--password", password, "--perms", perms, "--key-file", key};
    args.insert(args.end(), more.begin(), more.end());
    return Host(args);
  }

  std::string key = dir / "perms.key";
  std::optional<Subprocess> sim;
  std::string perms;
};

TEST_F(AgainstZorsim, LogsInPrintsTheEventsAndEndsCleanlyOnSigterm) {
  Subprocess host(Login("secret"), InWork());
  ASSERT_TRUE(host.WaitForLine("OnLogonSucceed")) << host.Output();
  ASSERT_TRUE(host.WaitForLine("LoggedIn address=" + perms)) << host.Output();
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
  EXPECT_TRUE(host.Saw("OnHealthUpdate server=siPerms state=csConnecting")) << host.Output();
  EXPECT_TRUE(host.Saw("OnHealthUpdate server=siPerms state=csLoggedOn")) << host.Output();
  EXPECT_TRUE(host.Saw("Stopping signal=SIGTERM")) << host.Output();
  EXPECT_TRUE(host.Saw("SessionReleased")) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("LoginAccepted server=perms user=demo connection=1")) << sim->Output();
  // One line per event, the event's name first, from both programs.
  const std::regex event("[A-Z][A-Za-z]+( .*)?");
  std::istringstream lines(host.Output() + sim->Output());
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(std::regex_match(line, event)) << line;
}

TEST_F(AgainstZorsim, TheOrderSessionComesUpAndItsHealthReachesLoggedOn) {
  Subprocess host(Login("secret"), InWork());
  ASSERT_TRUE(WaitForAll(host, kOrderSessionLoggedOn)) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("LogonAccepted server=orders user=demo connection=1")) << sim->Output();
  EXPECT_EQ(host.Finish(SIGTERM), 0) << host.Output();
  // The host's logout ends the order session too.
  EXPECT_TRUE(sim->WaitForLine("Closed server=orders connection=1")) << sim->Output();
}

TEST_F(AgainstZorsim, ScaledTimeBringsTheHeartbeatsWithinSeconds) {
  // Ten times the real pace: the minute between heartbeats takes six seconds.
  Subprocess host(Login("secret", {"--time-scale", "10"}), InWork());
  ASSERT_TRUE(host.WaitForLine("OnLogonSucceed")) << host.Output();
  EXPECT_TRUE(sim->WaitForLine("Heartbeat server=perms user=demo")) << sim->Output();
  EXPECT_EQ(host.Finish(SIGINT), 0) << host.Output();
}

// A pseudo-terminal: the test types on the master side, the host reads the
// slave side as its terminal, and what the terminal echoes comes back on the
// master side.
class Terminal {
 public:
  Terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no terminal");
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no terminal");
  }
  ~Terminal() {
    ::close(slave_);
    ::close(master_);
  }
  int Slave() const { return slave_; }
  void Type(const std::string& text) const {
    ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // What the terminal has shown so far.
  std::string Shown() const {
    std::string out;
    char buf[512];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST_F(AgainstZorsim, AsksForTheLoginOnTheTerminalWithoutEchoingThePassword) {
  Terminal terminal;
  std::vector<std::string> args = Host({"--perms", perms, "--key-file", key, "--seconds", "1"});
  Subprocess host(args, InWork(terminal.Slave()));
  ASSERT_TRUE(host.WaitForPrompt("User: ")) << host.Output();
  terminal.Type("demo\n");
  // The prompt shows once the echo is off.
  ASSERT_TRUE(host.WaitForPrompt("Password: ")) << host.Output();
  terminal.Type("secret\n");
  EXPECT_TRUE(host.WaitForLine("OnLogonSucceed")) << host.Output();
  EXPECT_EQ(host.Finish(), 0) << host.Output();
  std::string shown = terminal.Shown();
  EXPECT_NE(shown.find("demo"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
  EXPECT_TRUE(host.Saw("User: Password: ")) << host.Output();
}

TEST_F(AgainstZorsim, AWrongPasswordIsAFailedLogin) {
  Subprocess host(Login("wrong", {"--seconds", "30"}), InWork());
  EXPECT_EQ(host.Finish(), 3) << host.Output();
  EXPECT_TRUE(host.Saw("OnLogonDeny reason=")) << host.Output();
  EXPECT_TRUE(host.Saw("zorhost: the login failed")) << host.Output();
  EXPECT_FALSE(host.Saw("OnLogonSucceed")) << host.Output();
}

TEST_F(Zorhost, WithoutTheRegisteredModuleActivationFailsClearly) {
  Subprocess host(Host({"--user", "demo", "--password", "secret"}), InWork());
  EXPECT_EQ(host.Finish(), 1) << host.Output();
  EXPECT_TRUE(host.Saw("zorhost: cannot activate ZorComMgr: 0x80040154 (the class is not registered")) << host.Output();
}

TEST_F(Zorhost, RefusesBadArguments) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "0"}, "--seconds must be a whole number of at least 1"},
      {{"--seconds", "5s"}, "--seconds must be a whole number of at least 1"},
      {{"--time-scale", "1001"}, "--time-scale must be a whole number from 1 to 1000"},
      {{"--perms", "127.0.0.1:0"}, "--perms: the port must be a number from 1 to 65535"},
      {{"--perms", "127.0.0.1:65536"}, "--perms: the port must be a number from 1 to 65535"},
      {{"--perms", ":5030"}, "--perms needs an address"},
      {{"--perms", "a;b"}, "--perms takes one address, not a list"},
      {{"--user", ""}, "--user must not be empty"},
      // No terminal to ask on: stdin is /dev/null.
      {{"--user", "demo"}, "no user name and password"},
  };
  for (const auto& [args, message] : cases) {
    Subprocess host(Host(args), InWork());
    EXPECT_EQ(host.Finish(), 2) << args[0];
    EXPECT_TRUE(host.Saw("zorhost: " + message)) << host.Output();
  }
  Subprocess keyless(Host({"--user", "demo", "--password", "x", "--key-file", "/nonexistent/key"}), InWork());
  EXPECT_EQ(keyless.Finish(), 1);
  EXPECT_TRUE(keyless.Saw("zorhost: key file /nonexistent/key does not exist")) << keyless.Output();
}

}  // namespace
}  // namespace zortest
