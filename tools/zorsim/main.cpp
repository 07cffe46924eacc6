// zorsim: runs the test permission server and quote feed on loopback for the
// demo and for a person trying the system. One line per event on stdout;
// stops on SIGINT/SIGTERM or after --seconds.
#include <signal.h>
#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

#include "testservers/perm_server.h"
#include "testservers/quote_feed.h"

using namespace testservers;

namespace {

struct Settings {
  std::string bind = "127.0.0.1";
  uint16_t permsPort = PermServer::kDefaultPort;
  uint16_t quotePort = QuoteFeed::kDefaultPort;
  std::string user = "demo";
  std::string password = "demo";
  std::string keyFile;
  int32_t seconds = 0;  // 0: until a signal
  uint32_t seed = 1;
};

void usage(std::FILE* out) {
  std::fputs(
      "usage: zorsim [--bind ADDR] [--perms-port N] [--quote-port N] [--user NAME] [--password TEXT]\n"
      "              [--key-file PATH] [--seconds N] [--seed N]\n"
      "Runs the test permission server (default port 5030) and quote feed (default port 5035) on a\n"
      "loopback address (default 127.0.0.1); port 0 lets the system choose. The permission server\n"
      "accepts the one user given (default demo/demo). --key-file reads the password key pair from\n"
      "PATH, or writes a fresh one there (modulus and private exponent in hex, owner-only) when it is\n"
      "missing. Stops on SIGINT or SIGTERM, or after --seconds N.\n",
      out);
}

template <class T>
bool number(std::string_view text, T& out) {
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Returns 0 to run, else the exit code.
int parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return -1;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "zorsim: %s needs a value\n", argv[i]);
      return 2;
    }
    std::string_view value = argv[++i];
    bool ok = true;
    if (arg == "--bind")
      s.bind = value;
    else if (arg == "--perms-port")
      ok = number(value, s.permsPort);
    else if (arg == "--quote-port")
      ok = number(value, s.quotePort);
    else if (arg == "--user")
      s.user = value;
    else if (arg == "--password")
      s.password = value;
    else if (arg == "--key-file")
      s.keyFile = value;
    else if (arg == "--seconds")
      ok = number(value, s.seconds) && s.seconds >= 0;
    else if (arg == "--seed")
      ok = number(value, s.seed);
    else {
      std::fprintf(stderr, "zorsim: unknown option %s\n", argv[i - 1]);
      usage(stderr);
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "zorsim: bad value for %s: %s\n", argv[i - 1], argv[i]);
      return 2;
    }
  }
  if (s.user.empty() || s.password.empty()) {
    std::fprintf(stderr, "zorsim: --user and --password must not be empty\n");
    return 2;
  }
  return 0;
}

TestKeyPair keyPair(const Settings& s) {
  if (s.keyFile.empty()) return TestKeyPair::generate();
  struct stat st {};
  if (::stat(s.keyFile.c_str(), &st) == 0) return TestKeyPair::load(s.keyFile);
  TestKeyPair key = TestKeyPair::generate();
  key.save(s.keyFile);
  return key;
}

std::mutex printMutex;

void print(const std::string& line) {
  std::lock_guard lock(printMutex);
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (int rc = parse(argc, argv, s); rc != 0) return rc < 0 ? 0 : rc;

  // Signals are taken by this thread alone, so block them before any server
  // thread exists.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    TestKeyPair key = keyPair(s);

    QuoteFeedOptions qo;
    qo.listen = {s.bind, s.quotePort};
    qo.accounts[s.user] = s.password;
    qo.events = print;
    QuoteFeed quotes(qo);
    quotes.start();

    PermServerOptions po;
    po.listen = {s.bind, s.permsPort};
    po.key = key;
    po.accounts[s.user] = s.password;
    po.events = print;
    PermServer perms(po);
    ConnectionScript script;
    script.acknowledgement = permmsg::acknowledgement(quotes.endpoint(), s.bind, s.bind);
    perms.setScripts({script});
    perms.start();

    RandomWalkOptions walk;
    walk.seed = s.seed;
    quotes.startRandomWalk(walk);

    print("zorsim: key modulus " + key.modulusHex() + (s.keyFile.empty() ? "" : " (pair in " + s.keyFile + ")"));
    print("zorsim: ready perms=" + perms.endpoint() + " quotes=" + quotes.endpoint() + " user=" + s.user);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(s.seconds);
    while (true) {
      timespec wait{1, 0};
      if (s.seconds > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
          print("zorsim: time is up");
          break;
        }
        wait = {static_cast<time_t>(left.count() / 1000), static_cast<decltype(wait.tv_nsec)>(left.count() % 1000 * 1000000)};
      }
      int sig = sigtimedwait(&stopSignals, nullptr, &wait);
      if (sig == SIGINT || sig == SIGTERM) {
        print(std::string("zorsim: stopping on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
        break;
      }
    }
    perms.stop();
    quotes.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorsim: %s\n", e.what());
    return 1;
  }
  print("zorsim: stopped");
  return 0;
}
