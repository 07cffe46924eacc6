/*
 * Turns zorhost's command line into a HostOptions, or into the text of the first problem found.
 * ParseHostOptions walks the options with getopt's scan and checks each value as it is met,
 * leaving the longer forms to the helpers above it. Rules that tie two options together wait until
 * the scan is over, so the order of the options does not matter to them. An empty text from a
 * check means success. HostUsage holds the help text, which repeats the names and limits checked
 * here and has to change with them.
 */
#include "HostOptions.h"

#include "ChartIntervals.h"
#include "HostControls.h"

#include <algorithm>
#include <string_view>

#include "HotKeyCode.h"
#include "OrderCommand.h"
#include "tool_options.h"

namespace {

using zortools::WholeNumber;

// One address with an optional port from 1 to 65535: the value is stored as
// one entry of the permission address list, so a list separator is refused.
std::string CheckPerms(std::string_view value) {
  // Tested before the port is looked at, so that a list gets its own message: in "a:1;b:2" the
  // port text would be "1;b:2" and the message would speak of a port.
  if (value.find(';') != std::string_view::npos) return "--perms takes one address, not a list";
  if (value.find_first_of(" \t") != std::string_view::npos) return "--perms: an address has no spaces";
  // Without a colon find gives npos, and substr(0, npos) is the whole value, so one test refuses
  // both an empty value and a port with no host, such as ":5030".
  size_t colon = value.find(':');
  if (value.substr(0, colon).empty()) return "--perms needs an address";
  if (colon != std::string_view::npos) {
    int32_t port = 0;
    // The port is read just to check it: "gate:70000" is refused, "gate:5030" passes, and the
    // caller stores the text as given. A value without a colon skips this, and no default port is
    // added here.
    if (!WholeNumber(value.substr(colon + 1), port) || port < 1 || port > 65535)
      return "--perms: the port must be a number from 1 to 65535";
  }
  return {};
}

// "SYMBOL[:tick|minute|day]"; minute bars when no kind is given.
std::string ReadHistory(std::string_view value, HistoryRequest& out) {
  // The last colon splits the value, so a colon inside the symbol stays with it: "A:B:tick" is
  // symbol "A:B", kind tick. "IBM" has no colon and becomes a minute request for the whole text;
  // "IBM:" has an empty kind and is refused.
  size_t colon = value.rfind(':');
  std::string_view kind = colon == std::string_view::npos ? "minute" : value.substr(colon + 1);
  out.symbol = value.substr(0, colon);
  if (kind == "tick") out.kind = HistoryRequest::kTick;
  else if (kind == "minute") out.kind = HistoryRequest::kMinute;
  else if (kind == "day") out.kind = HistoryRequest::kDay;
  else return "--history " + std::string(value) + ": the kind is tick, minute or day";
  // Tested after the kind, so ":hour" is reported for its kind and ":day" for its empty symbol. By
  // then out is partly filled; the caller drops it when a message comes back.
  if (out.symbol.empty() || out.symbol.find_first_of(" \t") != std::string::npos)
    return "--history " + std::string(value) + ": a symbol has no spaces and is not empty";
  return {};
}

// "SYMBOL:INTERVAL[:PERIOD]": the period 1 unless given, none for ticks.
std::string ReadBars(std::string_view value, BarsRequest& out) {
  const std::string what = "--bars " + std::string(value);
  // The first colon ends the symbol here, unlike in ReadHistory, as up to two more parts follow.
  // "IBM:minute:5" gives first = 3 and rest = "minute:5", then second = 6, interval "minute" and
  // period text "5".
  const size_t first = value.find(':');
  if (first == std::string_view::npos) return what + ": give SYMBOL:INTERVAL[:PERIOD]";
  out.symbol = value.substr(0, first);
  if (out.symbol.empty() || out.symbol.find_first_of(" \t") != std::string::npos)
    return what + ": a symbol has no spaces and is not empty";
  std::string_view rest = value.substr(first + 1);
  const size_t second = rest.find(':');
  const std::string_view interval = rest.substr(0, second);
  // Names match exactly, so "Day" is refused. A new interval needs a row here and its word in the
  // message below and in the usage text.
  static const struct {
    std::string_view name;
    BarsRequest::Interval interval;
  } kIntervals[] = {{"tick", BarsRequest::kTick}, {"minute", BarsRequest::kMinute}, {"hour", BarsRequest::kHour},
                    {"day", BarsRequest::kDay},   {"week", BarsRequest::kWeek},     {"month", BarsRequest::kMonth}};
  const auto* found = std::find_if(std::begin(kIntervals), std::end(kIntervals),
                                   [&](const auto& i) { return i.name == interval; });
  if (found == std::end(kIntervals)) return what + ": the interval is tick, minute, hour, day, week or month";
  out.interval = found->interval;
  // Set before the early return below, so "IBM:day" leaves with period 1 whatever out held before.
  out.period = 1;
  if (second == std::string_view::npos) return {};
  // Refused even for "IBM:tick:1": a second colon is enough to count as giving a period, with or
  // without text after it.
  if (out.interval == BarsRequest::kTick) return what + ": tick bars have no period";
  if (!WholeNumber(rest.substr(second + 1), out.period) || out.period < 1 || out.period > 999)
    return what + ": the period is a whole number from 1 to 999";
  return {};
}

// A page of the preference sheet by its name or number.
bool ReadPrefsPage(std::string_view text, int32_t& page) {
  // The position in this list is the page number handed on, general 0 to mat 13, so inserting a
  // name renumbers those after it. The limit below follows the list's size, but the usage text and
  // the --prefs-sheet message state 0-13 on their own and need the same change.
  static constexpr const char* kPages[] = {"general",   "l2",        "orderentry", "openorders", "orderbook",
                                           "positions", "watchlist", "alerts",     "optchain",   "hotkeys",
                                           "sounds",    "basket",    "forex",      "mat"};
  // A match stores its index and then returns true through the comma expression: "hotkeys" sets
  // page to 9.
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kPages)); ++i)
    if (text == kPages[i]) return page = i, true;
  // Reached when no name fits. The tests run left to right, so page is compared only after a
  // number has been read; "13" passes and "14" fails the last test. page may then hold a number
  // out of range, so the caller must go by the result and not by page.
  return WholeNumber(text, page) && page >= 0 && page < static_cast<int32_t>(std::size(kPages));
}

}  // namespace

// One literal joined from adjacent strings, so it lives as long as the program and the caller
// frees nothing. The parser does not read it: a new option has to be described here by hand,
// besides its enum code, its row in kOptions and its case in ParseHostOptions.
const char* HostUsage() {
  return "usage: zorhost [--user NAME] [--password TEXT] [--perms ADDRESS[:PORT]] [--registry DIR]\n"
         "               [--key-file PATH] [--seconds N] [--time-scale N] [--enable-api]\n"
         "               [--order TEXT]... [--cancel ORDER|last]... [--replace TEXT]... [--commands]\n"
         "               [--history SYMBOL[:tick|minute|day]]... [--bars SYMBOL:INTERVAL[:PERIOD]]...\n"
         "               [--control quickquote[:SYMBOL]|balances[:ACCOUNT]|fx[:BOARD]|chart[:SYMBOL[:INTERVAL]]]...\n"
         "               [--state FILE] [--snapshots DIR] [--about]\n"
         "               [--properties] [--groups] [--save-prefs] [--prefs-sheet PAGE]\n"
         "               [--hotkey KEYCODE]... [--account BANK;BRANCH;CUSTOMER;ACCOUNT] [--symbol SYMBOL]\n"
         "Activates the session manager ZorComMgr, prints each of its events and those of the\n"
         "preferences object as they arrive (one line per event, starting with the event's name;\n"
         "OnChartAdded name=\"...\", OnWatchlistRenamed old=\"...\" new=\"...\", ...), logs in and\n"
         "stays until SIGINT or SIGTERM, or for N seconds.\n"
         "  --user, --password  the login; what is not given the login dialog asks on the screen when\n"
         "                      there is one (DISPLAY; with --user alone it opens with that user,\n"
         "                      kept as the last user name), else the terminal (the password\n"
         "                      without echo). A password on the command line is visible to other\n"
         "                      local users: leave it out to be asked.\n"
         "  --perms             installs the permission server's address (setting \"PermsAddr\");\n"
         "                      the port is 5030 unless given\n"
         "  --registry          the registry folder (ZOR_REGISTRY_DIR) the components read\n"
         "  --key-file          installs the password key file (setting \"EncryptionKeyFile\")\n"
         "  --seconds           stay N seconds after the login (default: until interrupted)\n"
         "  --time-scale        run the session's timers N times faster (1 to 1000), so heartbeats\n"
         "                      and reconnection delays pass in seconds\n"
         "  --enable-api        installs the setting \"EnableAPI\" as an installer does: a program on\n"
         "                      this machine may then log in to the order client on 127.0.0.1 port\n"
         "                      19687 as this host's user and trade through it\n"
         "Orders, run one after the other in the order given, each once it can run (an order once\n"
         "its account is loaded, a cancel or replace of \"last\" once that order is acknowledged):\n"
         "  --order TEXT        place an order:\n"
         "                        buy|sell|short QTY SYMBOL [market | limit PRICE | stop PRICE |\n"
         "                          stop-limit STOP LIMIT | trailing OFFSET] [tif day|gtc|ioc|day+|gtx]\n"
         "                          [account BANK;BRANCH;CUSTOMER;ACCOUNT] [route NAME]\n"
         "                      market and tif day unless given; the default account (else the\n"
         "                      first) and the first route the session offers unless given\n"
         "  --cancel ORDER      cancel the order with that number, or the last one placed (last)\n"
         "  --replace TEXT      change an open order: ORDER|last [quantity N] [price P] [stop P]\n"
         "  --commands          read more commands from standard input, one a line, in the same\n"
         "                      words: \"buy 100 MSFT limit 25.10\", \"cancel last\", \"replace 4 price 25\"\n"
         "Each outcome is a line: OrderSent, OrderRefused, CancelSent, CancelRefused, ReplaceSent,\n"
         "ReplaceRefused, CommandWaiting (why a command waits), CommandRefused (a line not understood);\n"
         "the order client's events (OnSubmit, OnAcknowledge, OnExecute, OnCancelPlaced, ...) follow.\n"
         "  --history           once logged in, asks the history server for the symbol's ticks, minute\n"
         "                      bars (the default) or day bars, prints each record as a line that\n"
         "                      starts with its kind, then each live change of the newest one\n"
         "                      (repeatable)\n"
         "  --bars              once logged in, asks the chart's data layer for the symbol's bars of the\n"
         "                      interval (tick, minute, hour, day, week or month) and period (1 unless\n"
         "                      given; none for ticks), as a chart first asks, and prints one line per\n"
         "                      bar, oldest first: \"bar symbol=S time=YYYYMMDD-HH:MM:SS open=O high=H\n"
         "                      low=L close=C volume=V\" (the bar's start in local time, as the chart\n"
         "                      dates it: day, week and month bars at noon), then \"bar live=new ...\"\n"
         "                      or \"bar live=update ...\" with the newest record's values for each live\n"
         "                      change, and BarsError for a request that failed (repeatable)\n"
         "  --snapshots DIR     renders each window that appears (splash, status, login, About,\n"
         "                      account windows), once it shows its content, to\n"
         "                      DIR/<sequence>-<caption>.png and prints a line\n"
         "                      \"Snapshot path=... window=...\" for each; the splash shows too.\n"
         "                      Once logged in a symbol field (\"Symbol\") enters the symbols of the\n"
         "                      orders, histories and bars asked for (else IBM, IBKR and INTC) into the\n"
         "                      session's recent symbols and types the first one's first letter, so\n"
         "                      its drop-down of matches is pictured; it prints\n"
         "                      \"SymbolsSuggested typed=... symbols=...\"; and a chart (\"Chart SYMBOL\",\n"
         "                      the charting control libStockChartX.so, registered) draws sample day\n"
         "                      bars of the first of those symbols in the chart's default look and\n"
         "                      prints \"ChartShown symbol=... bars=...\" (or ChartFailed reason=...)\n"
         "  --control NAME[:SYMBOL|:ACCOUNT|:BOARD|:SYMBOL:INTERVAL]\n"
         "                      once logged in, shows a control of the controls module (libZorQQ.so,\n"
         "                      registered) in a window of its own, made by the host's control\n"
         "                      container: quickquote (or qq), the quick quote of SYMBOL, live from\n"
         "                      the quote server; balances, the balances window of ACCOUNT\n"
         "                      (bank;branch;customer;account), its totals live from the order\n"
         "                      client and the quote server; fx, the forex board BOARD (or the first\n"
         "                      stored board no other board shows, or a new one), its tiles live\n"
         "                      from the quote server, over the order-entry control (libZorSmOE.so,\n"
         "                      registered) for the --account, which places orders through the\n"
         "                      order client; chart, the chart of SYMBOL, its bars from\n"
         "                      the history module and live from the quote server, at the INTERVAL of\n"
         "                      its toolbar's button (tick, 1min, 5min, 15min, 30min, 1hour, 4hours,\n"
         "                      1day, 1week, 1month; else its template's), clicked once it shows; prints\n"
         "                      \"ControlShown control=...\n"
         "                      progid=...\" (or \"ControlFailed control=... reason=...\") and a line\n"
         "                      \"ControlEvent control=... event=NAME value=...\" per event; with\n"
         "                      --snapshots the window is pictured as it changes, at most once a\n"
         "                      second of real time (DIR/control-NAME-<n>.png, \"Snapshot path=... window=...\")\n"
         "  --state FILE        the controls of --control keep their properties in FILE: each is\n"
         "                      made from its saved properties there (by name, in the order\n"
         "                      given) before its SYMBOL, ACCOUNT or BOARD is set, and at exit the\n"
         "                      properties of those shown are written back (to a file beside it,\n"
         "                      renamed over it); prints \"StateLoaded file=... controls=N\" (or\n"
         "                      \"StateUnreadable file=... reason=...\": the controls start new),\n"
         "                      \"StateRefused control=... reason=...\" for saved properties a control\n"
         "                      refuses, and \"StateSaved file=... controls=N\" (or StateSaveFailed)\n"
         "  --properties        once each control of --control shows, opens its property pages (the\n"
         "                      control's Properties verb: a modal frame with a tab per page, on the\n"
         "                      screen until OK or Cancel; without one it is cancelled at once; with\n"
         "                      --snapshots it is pictured as it shows); then prints\n"
         "                      \"PropertiesClosed control=...\" (or \"PropertiesFailed control=... reason=...\")\n"
         "  --about             opens the About box once logged in (on the screen until it is\n"
         "                      closed; without one it closes at once); then prints AboutBoxClosed\n"
         "  --groups            once logged in, opens the multi-account group manager (on the screen\n"
         "                      it stays until closed; with --snapshots it is pictured as it shows)\n"
         "                      and prints GroupManagerShown\n"
         "  --save-prefs        once logged in, saves the preferences (the cache file <user>-ZorPrefs.xml\n"
         "                      and, when they changed, the server's copy) and prints\n"
         "                      \"PrefsSaved bytes=N checksum=HEX\" of the file written, or\n"
         "                      \"PrefsNotSaved reason=...\"\n"
         "  --prefs-sheet PAGE  once logged in, opens the preference sheet on that page (general,\n"
         "                      l2, orderentry, openorders, orderbook, positions, watchlist, alerts,\n"
         "                      optchain, hotkeys, sounds, basket, forex, mat, or its number 0-13)\n"
         "                      and prints \"PrefsSheetClosed finished=1\" after Finish, when the\n"
         "                      preferences are saved as with --save-prefs, or finished=0; with\n"
         "                      --snapshots each page is pictured first (prefs-sheet-NN-PAGE.png)\n"
         "Hot keys, as the user's table binds them (from the server or <user>-ZorHotKeys.xml):\n"
         "  --hotkey KEYCODE    presses the key once its account has loaded (repeatable): the code\n"
         "                      in decimal or 0x hexadecimal, the virtual key in the low 16 bits and\n"
         "                      the modifiers above (0x10000 Shift, 0x20000 Ctrl, 0x40000 Alt)\n"
         "  --account KEY       the account the keys and the forex boards act on (default: the\n"
         "                      first account loaded); a board shows it once it has loaded\n"
         "                      (\"ControlAccount control=fx account=...\")\n"
         "  --symbol SYMBOL     the symbol they act on (default: the first symbol of the orders,\n"
         "                      histories and bars asked for, else IBM)\n"
         "                      Keys typed in the host's windows that the table binds are pressed\n"
         "                      the same way. Each press prints \"HotKeyPressed code=0x...\n"
         "                      source=option|typed account=\"...\" symbol=\"...\" dispatched=0|1\"\n"
         "                      (HotKeyWaiting reason=... while its account has not loaded); the\n"
         "                      order it places shows in the order client's events\n"
         "Exit status: 0 done, 1 set-up or activation failed, 2 bad arguments, 3 login failed,\n"
         "4 the server shut the session down.\n";
}

// Returns "" when the arguments are good, else the message for the first problem; out may then
// hold the options read so far. Options with one value keep the last one given (--symbol IBM
// --symbol INTC leaves INTC), while --order, --cancel, --replace, --hotkey, --history, --bars and
// --control add up in the order given. The scan works through getopt's globals optarg and optind,
// so two threads must not parse at once.
std::string ParseHostOptions(int argc, char** argv, HostOptions& out) {
  // Codes from 1000 up lie above every character code, so no long option can be mistaken for 'h'
  // or for the '?' with which getopt reports an error.
  enum { kUser = 1000, kPassword, kPerms, kRegistry, kKeyFile, kSeconds, kTimeScale, kOrder, kCancel, kReplace,
         kCommands, kHistory, kBars, kEnableApi, kSnapshots, kAbout, kGroups, kSavePrefs, kControl, kPrefsSheet,
         kProperties, kHotKey, kAccount, kSymbol, kState };
  // getopt_long reads rows until the all-zero one at the end, so new rows go above it. --help
  // shares the code of -h and needs no case of its own.
  static const option kOptions[] = {{"user", required_argument, nullptr, kUser},
                                    {"password", required_argument, nullptr, kPassword},
                                    {"perms", required_argument, nullptr, kPerms},
                                    {"registry", required_argument, nullptr, kRegistry},
                                    {"key-file", required_argument, nullptr, kKeyFile},
                                    {"seconds", required_argument, nullptr, kSeconds},
                                    {"time-scale", required_argument, nullptr, kTimeScale},
                                    {"order", required_argument, nullptr, kOrder},
                                    {"cancel", required_argument, nullptr, kCancel},
                                    {"replace", required_argument, nullptr, kReplace},
                                    {"commands", no_argument, nullptr, kCommands},
                                    {"history", required_argument, nullptr, kHistory},
                                    {"bars", required_argument, nullptr, kBars},
                                    {"enable-api", no_argument, nullptr, kEnableApi},
                                    {"snapshots", required_argument, nullptr, kSnapshots},
                                    {"about", no_argument, nullptr, kAbout},
                                    {"groups", no_argument, nullptr, kGroups},
                                    {"save-prefs", no_argument, nullptr, kSavePrefs},
                                    {"control", required_argument, nullptr, kControl},
                                    {"prefs-sheet", required_argument, nullptr, kPrefsSheet},
                                    {"properties", no_argument, nullptr, kProperties},
                                    {"state", required_argument, nullptr, kState},
                                    {"hotkey", required_argument, nullptr, kHotKey},
                                    {"account", required_argument, nullptr, kAccount},
                                    {"symbol", required_argument, nullptr, kSymbol},
                                    {"help", no_argument, nullptr, 'h'},
                                    {}};
  std::string problem;
  zortools::StartOptions();
  for (int c; (c = zortools::NextOption(argc, argv, "h", kOptions, problem)) != -1;) {
    // optarg is null for an option without an argument, and a string_view must not be made from a
    // null pointer. The view points into argv and copies nothing.
    const std::string_view value = optarg ? optarg : "";
    switch (c) {
      case 'h':
        // Leaves at once, so later arguments and the checks after the loop are skipped: "--help
        // --seconds 0" asks for the help, while "--seconds 0 --help" reports the seconds.
        out.help = true;
        return {};
      case kUser:
        out.user = value;
        // Tells --user "" apart from no --user at all: the first is refused after the loop, the
        // second leaves the user to be asked for. passwordGiven does the same for the password.
        out.userGiven = true;
        break;
      case kPassword:
        out.password = value;
        out.passwordGiven = true;
        break;
      case kPerms:
        if (std::string bad = CheckPerms(value); !bad.empty()) return bad;
        out.perms = value;
        break;
      case kRegistry:
        // required_argument only makes sure that an argument is there; --registry "" or
        // --registry= still arrives empty, so this and the other path options test for it.
        if (value.empty()) return "--registry needs a folder";
        out.registryDir = value;
        break;
      case kKeyFile:
        if (value.empty()) return "--key-file needs a file";
        out.keyFile = value;
        break;
      case kSeconds:
        // 0 is refused because staying until interrupted is asked for by leaving the option out.
        if (!WholeNumber(value, out.seconds) || out.seconds < 1) return "--seconds must be a whole number of at least 1";
        break;
      case kTimeScale:
        // Both ends are allowed: 1 leaves the timers at their own speed, 1000 is the fastest.
        if (!WholeNumber(value, out.timeScale) || out.timeScale < 1 || out.timeScale > 1000)
          return "--time-scale must be a whole number from 1 to 1000";
        break;
      case kOrder:
      case kCancel:
      case kReplace: {
        // Cancel and replace get their verb put in front, so the three options and the lines of
        // --commands share one grammar: --cancel last becomes "cancel last", and --replace "4
        // price 25" becomes "replace 4 price 25". An --order text already starts with its own
        // verb: buy, sell or short.
        const std::string text = c == kOrder ? std::string(value)
                                 : std::string(c == kCancel ? "cancel " : "replace ") + std::string(value);
        // Parsed here so that a bad text is reported with the other bad arguments. The parsed
        // command is dropped afterwards; the text alone is kept.
        OrderCommand command;
        if (std::string bad = ParseOrderCommand(text, command); !bad.empty())
          return std::string("--") + zortools::OptionName(kOptions, c) + " \"" + std::string(value) + "\": " + bad;
        // An --order text reaches the parser unchanged, so "cancel 4" would be understood as a
        // cancel; this test keeps --order for placing orders.
        if (c == kOrder && command.kind != OrderCommand::Kind::Place)
          return "--order \"" + std::string(value) + "\": use --cancel or --replace to change an order";
        // One list for all three options, so a cancel given between two orders stays between them.
        out.commands.push_back(text);
        break;
      }
      case kCommands:
        out.commandsFromInput = true;
        break;
      case kEnableApi:
        out.enableApi = true;
        break;
      case kSnapshots:
        if (value.empty()) return "--snapshots needs a folder";
        out.snapshots = value;
        break;
      case kGroups:
        out.groups = true;
        break;
      case kProperties:
        out.properties = true;
        break;
      case kState:
        // An empty name would also look like no --state at all to the check after the loop, which
        // goes by stateFile being empty.
        if (value.empty()) return "--state needs a file";
        out.stateFile = value;
        break;
      case kAbout:
        out.about = true;
        break;
      case kSavePrefs:
        out.savePrefs = true;
        break;
      case kPrefsSheet:
        // A refused page may still have changed out.prefsSheet, but parsing ends here with the
        // message.
        if (!ReadPrefsPage(value, out.prefsSheet))
          return "--prefs-sheet \"" + std::string(value) + "\": the page is a name (general, l2, orderentry, ...) or 0-13";
        break;
      case kHotKey: {
        int32_t code = 0;
        // A code joins the virtual key and its modifiers: Ctrl with key 0x41 is 0x20000 + 0x41 =
        // 0x20041, or 131137 in decimal. Each --hotkey adds one code, so giving the same one twice
        // lists it twice.
        if (!ReadHotKeyCode(std::string(value), code))
          return "--hotkey " + std::string(value) + ": a key code is a whole number from 1 to 0xFFFFFFFF";
        out.hotKeys.push_back(code);
        break;
      }
      case kAccount:
        // Three semicolons make the four parts. The parts themselves are not looked into: ";;;A1"
        // passes, while "A1" alone or a key with a blank is refused.
        if (std::count(value.begin(), value.end(), ';') != 3 || value.find_first_of(" \t") != std::string_view::npos)
          return "--account " + std::string(value) + ": give BANK;BRANCH;CUSTOMER;ACCOUNT";
        out.hotKeyAccount = value;
        break;
      case kSymbol:
        if (value.empty() || value.find_first_of(" \t") != std::string_view::npos)
          return "--symbol " + std::string(value) + ": a symbol has no spaces and is not empty";
        out.hotKeySymbol = value;
        break;
      case kHistory: {
        HistoryRequest request;
        if (std::string bad = ReadHistory(value, request); !bad.empty()) return bad;
        out.history.push_back(std::move(request));
        break;
      }
      case kControl: {
        const std::string text(value);
        const size_t colon = text.find(':');
        // "balances:B;R;C;A" gives the name "balances" and the argument after the colon; "qq" and
        // "qq:" both give an empty argument. Just the first colon counts here, so further ones
        // stay in the argument, as in "fx:A:B" with the board "A:B".
        ControlRequest request{text.substr(0, colon), colon == std::string::npos ? "" : text.substr(colon + 1), ""};
        // Only tests that the name is known. The request keeps the name as typed, so "qq" and
        // "quickquote" stay distinct even though both rows name the same control.
        if (!FindHostControl(request.name))
          return "--control " + text + ": no control \"" + request.name + "\" (give " + kHostControlNames + ")";
        // Only a chart splits its argument again. "chart:IBM:5min" has the argument "IBM:5min" and
        // second = 3: the interval "5min" is copied out first, because resize then cuts the
        // argument to "IBM". "chart:IBM" has no second colon, so its interval stays empty and is
        // not checked.
        if (const size_t second = request.argument.find(':');
            request.name == "chart" && second != std::string::npos) {
          request.interval = request.argument.substr(second + 1);
          request.argument.resize(second);
          // Reached by "chart::5min"; a chart with neither symbol nor interval is accepted.
          if (request.argument.empty())
            return "--control " + text + ": an interval needs a symbol (chart:SYMBOL:INTERVAL)";
          if (!FindHostChartInterval(request.interval))
            return "--control " + text + ": no interval \"" + request.interval + "\" (give " +
                   kHostChartIntervalNames + ")";
        }
        out.controls.push_back(std::move(request));
        break;
      }
      case kBars: {
        BarsRequest request;
        if (std::string bad = ReadBars(value, request); !bad.empty()) return bad;
        out.bars.push_back(std::move(request));
        break;
      }
      // Covers what the scan hands back for an unknown option or a missing argument; the wording
      // comes from NextOption, through problem.
      default:
        return problem;
    }
  }
  // After the scan optind is the index of the first word that belongs to no option. Missing quotes
  // or a forgotten option name can cause it: in "--symbol IBM INTC" the option takes IBM, and INTC
  // is left over.
  if (optind < argc) return std::string("unexpected argument ") + argv[optind];
  if (out.userGiven && out.user.empty()) return "--user must not be empty";
  if (out.passwordGiven && out.password.empty()) return "--password must not be empty";
  // Tested once all options have been read, so --properties may stand before or after its
  // --control.
  if (out.properties && out.controls.empty()) return "--properties needs a --control";
  if (!out.stateFile.empty() && out.controls.empty()) return "--state needs a --control";
  return {};
}
