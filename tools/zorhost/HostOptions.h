// HostOptions: what zorhost was asked to do, read from its command line by
// ParseHostOptions. Plain data, owned by main.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One --history request: a symbol and the kind of its records.
struct HistoryRequest {
  enum Kind { kTick, kMinute, kDay };
  std::string symbol;
  Kind kind = kMinute;
};

// One --bars request: a symbol, the interval of its bars and their period.
struct BarsRequest {
  enum Interval { kTick, kMinute, kHour, kDay, kWeek, kMonth };
  std::string symbol;
  Interval interval = kMinute;
  int32_t period = 1;
};

// One --control request: the control's name, its symbol or account ("" none)
// and, for a chart, the interval to show (a name of ChartIntervals.h, "" the
// chart's own).
struct ControlRequest {
  std::string name;
  std::string argument;
  std::string interval;
};

struct HostOptions {
  std::string user;
  std::string password;
  bool userGiven = false;
  bool passwordGiven = false;
  std::string perms;        // "ADDRESS[:PORT]"; empty leaves the installed setting
  std::string registryDir;  // empty: the default registry folder
  std::string keyFile;      // empty leaves the installed setting
  int32_t seconds = 0;      // 0: until SIGINT or SIGTERM
  int32_t timeScale = 1;    // the session's timers run this many times faster
  bool enableApi = false;   // --enable-api: the "EnableAPI" setting is installed
  std::string snapshots;    // --snapshots: the folder each shown window is rendered into; empty: none
  bool about = false;       // --about: the About box opens once logged in
  bool groups = false;      // --groups: the group manager opens once logged in
  bool savePrefs = false;   // --save-prefs: the preferences are saved once logged in
  int32_t prefsSheet = -1;  // --prefs-sheet: the page (enumPrefsPage) the sheet opens on once logged in; -1: none
  // The order commands of --order, --cancel and --replace, in the order
  // given, each as ParseOrderCommand reads it (OrderCommand.h).
  std::vector<std::string> commands;
  bool commandsFromInput = false;  // --commands: more command lines come on standard input
  std::vector<HistoryRequest> history;
  std::vector<BarsRequest> bars;
  std::vector<ControlRequest> controls;  // --control, in the order given
  bool properties = false;               // --properties: each control's property pages open once it shows
  std::string stateFile;                 // --state: where the controls' properties are kept; empty: nowhere
  // The key codes of --hotkey, pressed in the order given; the account
  // (empty: the first loaded) and symbol they act on; the forex boards show that account too.
  std::vector<int32_t> hotKeys;
  std::string hotKeyAccount;
  std::string hotKeySymbol;  // empty: the first symbol the host was asked about
  bool help = false;
};

// Fills `out` from the arguments (with getopt_long, which reorders argv); an
// empty result means success, otherwise it is the message that says what is
// wrong, naming the refused argument.
std::string ParseHostOptions(int argc, char** argv, HostOptions& out);

// The usage text, ending in a newline.
const char* HostUsage();
