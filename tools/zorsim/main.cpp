// zorsim: runs the test permission server, quote feed and order server (and,
// when asked, the history server) on loopback for the demo and for a person trying the system. One line per event on stdout, the
// event's name first; stops on SIGINT/SIGTERM or after --seconds.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "account_file.h"
#include "prefs_file.h"
#include "testservers/hist_server.h"
#include "testservers/order_server.h"
#include "testservers/perm_server.h"
#include "testservers/quote_feed.h"
#include "tool_options.h"

using namespace testservers;

namespace {

// The trade permission bit of the route DEMO.
constexpr int32_t kDemoRoutePermission = 0x1000000;
// The route information of DEMO: its permission word (market, stop and
// stop-limit orders; day, immediate-or-cancel and good-till-cancelled;
// replace) and the markets it serves.
constexpr const char* kDemoRouteInfo =
    "<RouteInfo><ZorRoutes><DEMO>536871591,NAS,NASD,NYSE,AMEX,FX</DEMO></ZorRoutes></RouteInfo>";

struct Settings {
  std::string bind = "127.0.0.1";
  uint16_t permsPort = PermServer::kDefaultPort;
  uint16_t quotePort = QuoteFeed::kDefaultPort;
  uint16_t ordersPort = OrderServer::kDefaultPort;
  std::optional<uint16_t> historyPort;  // no history server without one
  std::string user = "demo";
  std::string password = "demo";
  std::string keyFile;
  std::string accountsFile;  // empty: the default accounts
  std::string prefsFile;     // empty: the server holds no preferences at start
  std::string hotKeysFile;   // empty: the server holds no hot keys at start
  AutoFill fill = AutoFill::Full;
  int32_t seconds = 0;  // 0: until a signal
  uint32_t seed = 1;
  int64_t flood = 0;  // acknowledgements sent after each logon
};

const std::string kUsage = std::string(
    "usage: zorsim [--bind ADDR] [--perms-port N] [--quote-port N] [--orders-port N] [--history-port N]\n"
    "              [--user NAME] [--password TEXT] [--key-file PATH] [--accounts PATH]\n"
    "              [--prefs PATH] [--hotkeys PATH] [--fill full|half|off] [--flood N] [--seconds N]\n"
    "              [--seed N]\n"
    "Runs the test permission server (default port 5030), quote feed (default port 5035) and order\n"
    "server (default port 7000) on a loopback address (default 127.0.0.1); port 0 lets the system\n"
    "choose. The servers accept the one user given (default demo/demo); the permission server's\n"
    "login answer points the client at the quote feed and the order server and lets the user trade\n"
    "through the route DEMO (market, stop and stop-limit orders, day, IOC and GTC, on NAS, NASD, NYSE, AMEX\n"
    "and FX). --key-file reads the password key pair from PATH, or writes a fresh one\n"
    "there (modulus and private exponent in hex, owner-only) when it is missing. The order server\n"
    "answers a logon with the accounts of the file --accounts names (without it, three demo accounts\n"
    "with positions) and each account's activity request with the day's activity and the account's\n"
    "positions. It accepts orders (pending new, then accepted), cancels and replaces; --fill full\n"
    "(the default) fills marketable orders at the quote feed's prices at once, half in two\n"
    "executions, off never; after each fill it sends the account's position in the symbol.\n"
    "--history-port N also runs the history server (its usual port is 1776) and points the login\n"
    "answer at it; it answers ticks, minute bars and day bars of the quote feed's symbols, walked\n"
    "back from the prices the feed starts at (the same --seed).\n"
    "--prefs PATH gives the permission server the user's preferences document: an XML document whose\n"
    "top element is CZorPrefs, sent in the login answer unless the login's checksum says the client\n"
    "has it cached; line breaks may stand only between tags. The server keeps each preferences and\n"
    "hot-key save of a logged-in user and answers later logins with what was saved.\n"
    "--hotkeys PATH gives it the user's hot-key document likewise (top element CZorHotKeys), sent\n"
    "before every login answer of the user.\n"
    "--flood N makes the order server send N order acknowledgements (orders FLOOD1 to FLOODN of the\n"
    "first account) right after each logon, as fast as the client reads them.\n"
    "Stops on SIGINT or SIGTERM, or after --seconds N.\n") + zorsim::kAccountFileFormat;

// Returns 0 to run, else the exit code (-1: the usage was asked for).
int parse(int argc, char** argv, Settings& s) {
  enum { kBind = 1000, kPermsPort, kQuotePort, kOrdersPort, kHistoryPort, kUser, kPassword, kKeyFile, kAccounts, kPrefs, kHotKeys, kFill, kFlood, kSeconds, kSeed };
  static const option kOptions[] = {{"bind", required_argument, nullptr, kBind},
                                    {"perms-port", required_argument, nullptr, kPermsPort},
                                    {"quote-port", required_argument, nullptr, kQuotePort},
                                    {"orders-port", required_argument, nullptr, kOrdersPort},
                                    {"history-port", required_argument, nullptr, kHistoryPort},
                                    {"user", required_argument, nullptr, kUser},
                                    {"password", required_argument, nullptr, kPassword},
                                    {"key-file", required_argument, nullptr, kKeyFile},
                                    {"accounts", required_argument, nullptr, kAccounts},
                                    {"prefs", required_argument, nullptr, kPrefs},
                                    {"hotkeys", required_argument, nullptr, kHotKeys},
                                    {"fill", required_argument, nullptr, kFill},
                                    {"flood", required_argument, nullptr, kFlood},
                                    {"seconds", required_argument, nullptr, kSeconds},
                                    {"seed", required_argument, nullptr, kSeed},
                                    {"help", no_argument, nullptr, 'h'},
                                    {}};
  std::string problem;
  zortools::StartOptions();
  for (int c; (c = zortools::NextOption(argc, argv, "h", kOptions, problem)) != -1;) {
    const std::string_view value = optarg ? optarg : "";
    bool ok = true;
    switch (c) {
      case 'h':
        std::fputs(kUsage.c_str(), stdout);
        return -1;
      case kBind: s.bind = value; break;
      case kPermsPort: ok = zortools::WholeNumber(value, s.permsPort); break;
      case kQuotePort: ok = zortools::WholeNumber(value, s.quotePort); break;
      case kOrdersPort: ok = zortools::WholeNumber(value, s.ordersPort); break;
      case kHistoryPort: ok = zortools::WholeNumber(value, s.historyPort.emplace()); break;
      case kUser: s.user = value; break;
      case kPassword: s.password = value; break;
      case kKeyFile: s.keyFile = value; break;
      case kAccounts: ok = !value.empty(); s.accountsFile = value; break;
      case kPrefs: ok = !value.empty(); s.prefsFile = value; break;
      case kHotKeys: ok = !value.empty(); s.hotKeysFile = value; break;
      case kFill:
        ok = value == "full" || value == "half" || value == "off";
        s.fill = value == "full" ? AutoFill::Full : value == "half" ? AutoFill::InTwo : AutoFill::Off;
        break;
      case kFlood: ok = zortools::WholeNumber(value, s.flood) && s.flood >= 0; break;
      case kSeconds: ok = zortools::WholeNumber(value, s.seconds) && s.seconds >= 0; break;
      case kSeed: ok = zortools::WholeNumber(value, s.seed); break;
      default:
        return zortools::Refuse("zorsim", problem, kUsage.c_str());
    }
    if (!ok) {
      std::fprintf(stderr, "zorsim: bad value for --%s: %s\n", zortools::OptionName(kOptions, c), optarg);
      return 2;
    }
  }
  if (optind < argc) return zortools::Refuse("zorsim", std::string("unexpected argument ") + argv[optind], kUsage.c_str());
  if (s.user.empty() || s.password.empty()) {
    std::fprintf(stderr, "zorsim: --user and --password must not be empty\n");
    return 2;
  }
  return 0;
}

// The whole file, or nullopt (said on standard error) when it cannot be read.
std::optional<std::string> fileText(const std::string& path, const char* what) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "zorsim: cannot read the %s file %s\n", what, path.c_str());
    return std::nullopt;
  }
  return all.str();
}

// The accounts of the file, or the default ones; nullopt (said on standard
// error) when the file cannot be read or holds a bad line.
std::optional<std::vector<OrderAccount>> accounts(const Settings& s) {
  std::optional<std::string> text = zorsim::kDefaultAccounts;
  if (!s.accountsFile.empty() && !(text = fileText(s.accountsFile, "accounts"))) return std::nullopt;
  try {
    return zorsim::ParseAccounts(*text);
  } catch (const zorsim::AccountFileError& e) {
    std::fprintf(stderr, "zorsim: %s: %s\n", s.accountsFile.empty() ? "default accounts" : s.accountsFile.c_str(),
                 e.what());
    return std::nullopt;
  }
}

// The user's document of a --prefs or --hotkeys file (none without it);
// false (said on standard error) when the file cannot be read or is no document.
bool settingsDocument(const Settings& s, const std::string& file, const char* what,
                      std::string (*read)(std::string_view), std::map<std::string, std::string>& held) {
  if (file.empty()) return true;
  std::optional<std::string> text = fileText(file, what);
  if (!text) return false;
  try {
    held[s.user] = read(*text);
    return true;
  } catch (const zorsim::PrefsFileError& e) {
    std::fprintf(stderr, "zorsim: %s: %s\n", file.c_str(), e.what());
    return false;
  }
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
  std::optional<std::vector<OrderAccount>> held = accounts(s);
  std::map<std::string, std::string> heldPrefs, heldHotKeys;
  if (!held || !settingsDocument(s, s.prefsFile, "preferences", zorsim::ReadPrefsDocument, heldPrefs) ||
      !settingsDocument(s, s.hotKeysFile, "hot keys", zorsim::ReadHotKeysDocument, heldHotKeys))
    return 2;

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

    OrderServerOptions oo;
    oo.listen = {s.bind, s.ordersPort};
    oo.user = s.user;
    oo.password = s.password;
    oo.events = print;
    OrderPolicy policy;
    policy.fill = s.fill;
    policy.reportPositions = true;
    oo.orders = policy;
    OrderServer orders(oo);
    orders.desk().setPriceSource(quoteFeedPrices(quotes));
    OrderScript orderScript;
    orderScript.accounts = *held;
    if (s.flood > 0 && !held->empty()) orderScript.flood = OrderFlood{.count = s.flood, .account = held->front().wireKey()};
    orders.setScripts({orderScript});
    orders.start();

    std::optional<HistServer> history;
    if (s.historyPort) {
      HistServerOptions ho;
      ho.listen = {s.bind, *s.historyPort};
      ho.accounts = {{s.user, s.password}};
      ho.data.seed = s.seed;
      ho.events = print;
      history.emplace(ho);
      history->start();
    }

    PermServerOptions po;
    po.listen = {s.bind, s.permsPort};
    po.key = key;
    po.accounts[s.user] = s.password;
    po.prefs = heldPrefs;
    po.hotKeys = heldHotKeys;
    po.events = print;
    PermServer perms(po);
    ConnectionScript script;
    script.acknowledgement =
        permmsg::acknowledgement(quotes.endpoint(), orders.endpoint(), history ? history->endpoint() : s.bind);
    // The user may trade through the test route, which the order server names in its reports.
    script.acknowledgement.set(permfid::TradePermissions, kDemoRoutePermission);
    script.acknowledgement.set(permfid::RouteInfo, kDemoRouteInfo);
    perms.setScripts({script});
    perms.start();

    RandomWalkOptions walk;
    walk.seed = s.seed;
    // The demo's forex board walks its pairs too.
    walk.symbols.emplace_back("USD/JPY", 110.0);
    walk.symbols.emplace_back("GBP/USD", 1.27);
    quotes.startRandomWalk(walk);

    size_t positions = 0;
    for (const OrderAccount& a : *held) positions += a.positions.size();
    print("Accounts accounts=" + std::to_string(held->size()) + " positions=" + std::to_string(positions) +
          " source=" + (s.accountsFile.empty() ? std::string("default") : Quoted(s.accountsFile)));
    if (std::optional<HeldPrefs> p = perms.heldPrefs(s.user))
      print("Prefs user=" + s.user + " bytes=" + std::to_string(p->document.size()) +
            " checksum=" + checksumHex(p->checksum) + " source=" + Quoted(s.prefsFile));
    if (std::optional<std::string> k = perms.heldHotKeys(s.user))
      print("HotKeys user=" + s.user + " bytes=" + std::to_string(k->size()) + " source=" + Quoted(s.hotKeysFile));
    print("KeyModulus modulus=" + key.modulusHex() + (s.keyFile.empty() ? "" : " file=" + Quoted(s.keyFile)));
    print("Ready perms=" + perms.endpoint() + " quotes=" + quotes.endpoint() + " orders=" + orders.endpoint() +
          (history ? " history=" + history->endpoint() : std::string()) + " user=" + s.user);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(s.seconds);
    while (true) {
      timespec wait{1, 0};
      if (s.seconds > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
          print("TimeUp seconds=" + std::to_string(s.seconds));
          break;
        }
        wait = {static_cast<time_t>(left.count() / 1000), static_cast<decltype(wait.tv_nsec)>(left.count() % 1000 * 1000000)};
      }
      int sig = sigtimedwait(&stopSignals, nullptr, &wait);
      if (sig == SIGINT || sig == SIGTERM) {
        print(std::string("Stopping signal=") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
        break;
      }
    }
    perms.stop();
    orders.stop();
    quotes.stop();
    if (history) history->stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorsim: %s\n", e.what());
    return 1;
  }
  print("Stopped");
  return 0;
}
