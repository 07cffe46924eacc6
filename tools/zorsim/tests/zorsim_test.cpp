// zorsim as a program: it comes up on the ports it prints, serves a login
// with the key pair of its key file and a quote subscription, and stops
// cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "line_client.h"
#include "testservers/feed_line.h"
#include "testservers/native_message.h"
#include "testservers/quote_feed.h"
#include "testservers/test_key_pair.h"

extern char** environ;

namespace testservers {
namespace {

class Zorsim {
 public:
  explicit Zorsim(std::vector<std::string> args) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    args.insert(args.begin(), std::string(ZOR_BIN_DIR) + "/zorsim");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
    if (rc != 0) throw std::runtime_error("cannot start zorsim");
  }
  ~Zorsim() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }

  // The first line that matches, reading at most until the time is up.
  std::optional<std::smatch> waitFor(const std::regex& re, std::string& line) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (true) {
      for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
        line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        std::smatch m;
        if (std::regex_search(line, m, re)) return m;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{out_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char buf[4096];
      ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) return std::nullopt;
      buffer_.append(buf, static_cast<size_t>(n));
    }
  }

  // Signals the program (0: waits for it to end by itself) and returns its
  // exit code.
  int stop(int signal) {
    if (signal != 0) ::kill(pid_, signal);
    std::string line;
    while (waitFor(std::regex("(?!)"), line)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

TEST(Zorsim, ServesALoginAndQuotesThenStopsOnSigterm) {
  auto dir = std::filesystem::temp_directory_path() / ("zorsim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string keyFile = (dir / "key").string();

  Zorsim sim({"--perms-port", "0", "--quote-port", "0", "--user", "alice", "--password", "secret", "--key-file",
              keyFile, "--seed", "3"});
  std::string line;
  auto ready = sim.waitFor(std::regex("ready perms=127\\.0\\.0\\.1:(\\d+) quotes=(127\\.0\\.0\\.1:(\\d+))"), line);
  ASSERT_TRUE(ready);
  uint16_t permsPort = static_cast<uint16_t>(std::stoi((*ready)[1]));
  std::string quoteEndpoint = (*ready)[2];
  uint16_t quotePort = static_cast<uint16_t>(std::stoi((*ready)[3]));
  TestKeyPair key = TestKeyPair::load(keyFile);

  test::LineClient perms("127.0.0.1", permsPort);
  NativeMessage login('L');
  login.set(100, "alice").set(133, key.encrypt("secret").value()).set(122, "1").set(123, 25).set(124, "1");
  login.set(140, 0).set(141, 0);
  perms.send(encodeNative(login));
  auto ack = perms.readLine();
  ASSERT_TRUE(ack);
  NativeMessage g = decodeNative(*ack).message;
  EXPECT_EQ(g.type(), 'G');
  EXPECT_EQ(g.text(105), quoteEndpoint);
  EXPECT_TRUE(sim.waitFor(std::regex("perms: login of alice on connection 1 accepted"), line));

  test::LineClient quotes("127.0.0.1", quotePort);
  quotes.send("LOGIN user=alice pass=" + feedPasswordDigest("secret") + "\nSUB sym=IBM flags=1\n");
  EXPECT_EQ(quotes.readLine(), "LOGON");
  auto q = FeedLine::parse(quotes.readLine().value_or(""));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->verb(), "Q");
  EXPECT_EQ(q->text("sym"), "IBM");

  EXPECT_EQ(sim.stop(SIGTERM), 0);
  std::filesystem::remove_all(dir);
}

TEST(Zorsim, RefusesBadArgumentsAndNonLoopbackAddresses) {
  const std::vector<std::vector<std::string>> cases{
      {"--perms-port", "70000"}, {"--seconds", "-1"}, {"--frobnicate", "1"}, {"--user"}, {"--password", ""}};
  for (const auto& args : cases) {
    Zorsim sim(args);
    EXPECT_EQ(sim.stop(0), 2) << args[0];
  }
  Zorsim outside({"--bind", "0.0.0.0", "--perms-port", "0", "--quote-port", "0"});
  EXPECT_EQ(outside.stop(0), 1);
}

}  // namespace
}  // namespace testservers
