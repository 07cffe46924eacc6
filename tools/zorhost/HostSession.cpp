// The session of zorhost, a console host of the session manager written as
// a user of the components writes one: it activates ZorComMgr by class id in
// a single-threaded apartment, prints every IZorComMgrEvents event and every
// event of the order client and of the preferences it hands out as they
// arrive, has that client
// load every account once its account list is complete, logs in, runs the
// order commands it was given (and those that come on standard input with
// --commands), presses the hot keys it was given and those typed in its
// windows (HotKeyPresser.h), saves the preferences when asked (HostPrefs.h), asks for
// the history the options name (HistoryPrinter.h) and for the chart bars
// they name (BarsPrinter.h), and pumps its messages until interrupted or for a number of
// seconds; then it unadvises, releases and leaves the apartment. With
// --snapshots it renders each window the session shows (SnapshotDriver.h),
// a symbol field and a chart among them (SymbolEntry.h, ChartWindow.h);
// on a screen the login dialog asks for the login the options leave out.
#include "HostSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "AccountLoader.h"
#include "BarsPrinter.h"
#include "BoardAccount.h"
#include "ChartWindow.h"
#include "ControlWindow.h"
#include "ComMgrEventPrinter.h"
#include "CommandLines.h"
#include "ConsoleLines.h"
#include "ConsoleMessageBoxes.h"
#include "EventText.h"
#include "HistoryPrinter.h"
#include "HostPrefs.h"
#include "HostState.h"
#include "HotKeyPresser.h"
#include "InstallerSettings.h"
#include "OrderCommander.h"
#include "OrderEventPrinter.h"
#include "PrefsSheetPictures.h"
#include "SnapshotDriver.h"
#include "StopSignals.h"
#include "SymbolEntry.h"
#include "TerminalPrompt.h"
#include "com/atlbase.h"
#include "com/errorinfo.h"
#include "com/objbase.h"
#include "idl/zorcom.h"
#include "ui/screen.h"
#include "win/timer_clock.h"

namespace {

// The name a control's saved properties go under: one for the names of a kind.
std::string StateName(const HostControlKind& kind) {
  for (const HostControlKind& k : kHostControls)
    if (std::string(k.progId) == kind.progId) return k.name;
  return kind.name;
}

// The properties of the controls that show, in the order shown.
void SaveControls(HostState& state, const std::vector<std::unique_ptr<ControlWindow>>& controls) {
  std::vector<SavedControl> saved;
  for (const std::unique_ptr<ControlWindow>& c : controls) {
    if (!c->Shown()) continue;
    SavedControl one{StateName(c->Kind()), {}};
    if (const std::string problem = c->SaveProperties(&one.bag); !problem.empty()) {
      PrintLine(std::string("StateSaveFailed control=") + c->Kind().name + " reason=" + Quoted(CComBSTR(problem.c_str())));
      continue;
    }
    saved.push_back(std::move(one));
  }
  state.Save(saved);
}

// Host ids from 20 up are open to any host program.
constexpr LONG kHostId = 25;
constexpr const char* kHostVersion = "zorhost 1.0";

void Fail(const std::string& text) { std::fprintf(stderr, "zorhost: %s\n", text.c_str()); }

std::string Describe(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<uint32_t>(hr));
  std::string text = code;
  if (hr == REGDB_E_CLASSNOTREG)
    text += " (the class is not registered: register libZorCom.so with zorregsvr into this registry folder)";
  else if (hr == CO_E_DLLNOTFOUND)
    text += " (the registered module file cannot be loaded)";
  CComPtr<IErrorInfo> info;
  CComBSTR description;
  if (GetErrorInfo(0, &info) == S_OK && info && SUCCEEDED(info->GetDescription(&description)) && description)
    text += ": " + ZorUtf8FromBstr(description);
  return text;
}

// Whether the session manager's login dialog asks for the login: on a
// screen, when the command line left it out.
bool LoginByDialog(const HostOptions& options) {
  return (!options.userGiven || !options.passwordGiven) && ZorScreenActive();
}

// The login the command line left out, asked for on the terminal.
bool CompleteLogin(HostOptions& options) {
  if (LoginByDialog(options)) return true;
  if (!options.userGiven && (!PromptLine("User: ", options.user) || options.user.empty())) return false;
  if (!options.passwordGiven && (!PromptPassword("Password: ", options.password) || options.password.empty()))
    return false;
  return true;
}

// What the command line and the terminal left out, named for the message.
std::string Missing(const HostOptions& options) {
  if (options.user.empty() && options.password.empty()) return "no user name and password";
  return options.user.empty() ? "no user name" : "no password";
}

std::string InstallSettings(const HostOptions& options) {
  if (!options.snapshots.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options.snapshots, error);
    if (error || !std::filesystem::is_directory(options.snapshots))
      return "cannot make the snapshot folder " + options.snapshots + ": " + error.message();
  }
  if (!options.perms.empty())
    if (std::string problem = InstallPermsAddress(options.perms); !problem.empty()) return problem;
  if (!options.keyFile.empty())
    if (std::string problem = InstallKeyFile(options.keyFile); !problem.empty()) return problem;
  if (options.enableApi)
    if (std::string problem = InstallEnableApi(); !problem.empty()) return problem;
  // A user given without a password: the login dialog opens with that user.
  if (options.userGiven && LoginByDialog(options))
    if (std::string problem = InstallLastUser(options.user); !problem.empty()) return problem;
  return {};
}

// The symbols the host was asked about, in the order given (each once); the
// demo's own when it was asked about none.
std::vector<std::string> SymbolsOf(const HostOptions& options) {
  std::vector<std::string> out;
  auto add = [&](const std::string& s) {
    if (!s.empty() && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  for (const std::string& text : options.commands) {
    OrderCommand command;
    if (ParseOrderCommand(text, command).empty() && command.kind == OrderCommand::Kind::Place) add(command.symbol);
  }
  for (const HistoryRequest& h : options.history) add(h.symbol);
  for (const BarsRequest& b : options.bars) add(b.symbol);
  if (out.empty()) out = {"IBM", "IBKR", "INTC"};
  return out;
}

// Hands the lines that came on standard input to the commander; a line it
// cannot read is refused with its reason.
void TakeCommandLines(CommandLines& lines, OrderCommander* commander) {
  for (const std::string& line : lines.Take()) {
    OrderCommand command;
    std::string problem = commander ? ParseOrderCommand(line, command) : "the order client is not installed";
    if (!problem.empty()) {
      PrintLine("CommandRefused reason=" + Quoted(CComBSTR(problem.c_str())) + " command=" + Quoted(CComBSTR(line.c_str())));
      continue;
    }
    commander->Add(command);
  }
  if (commander) commander->RunReady();
}

// Pumps the host thread's messages, so events come in, until the stop event
// is set or `seconds` (0: no limit) have passed; command lines that come
// meanwhile are run.
void PumpUntilStopped(HANDLE stop, int32_t seconds, CommandLines* lines, OrderCommander* commander,
                      HotKeyPresser* presser) {
  // The presser's event, when there is one, comes last.
  HANDLE handles[3] = {stop, lines ? lines->Ready() : nullptr, nullptr};
  ULONG count = lines ? 2 : 1;
  if (presser) handles[count++] = presser->Ready();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    DWORD timeout = INFINITE;
    if (seconds > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      timeout = left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
    }
    DWORD index = 0;
    HRESULT hr = CoWaitForMultipleHandles(0, timeout, count, handles, &index);
    if (hr == RPC_S_CALLPENDING) {
      PrintLine("TimeUp seconds=" + std::to_string(seconds));
      return;
    }
    if (FAILED(hr) || index == 0) return;
    if (presser && index == count - 1) presser->RunReady();
    else TakeCommandLines(*lines, commander);
  }
}

// The session from activation to release; the apartment is entered.
int RunSession(const HostOptions& options, HANDLE stop, const StopSignals& signals) {
  CComPtr<IZorComMgr> mgr;
  HRESULT hr = CoCreateInstance(CLSID_ZorComMgr, nullptr, CLSCTX_INPROC_SERVER, IID_IZorComMgr,
                                reinterpret_cast<void**>(&mgr));
  if (FAILED(hr) || !mgr) {
    Fail("cannot activate ZorComMgr: " + Describe(hr));
    return kSetUpFailed;
  }
  auto printer = std::make_unique<ComMgrEventPrinter>(stop);
  if (FAILED(hr = printer->DispEventAdvise(mgr))) {
    Fail("cannot subscribe to the session manager's events: " + Describe(hr));
    return kSetUpFailed;
  }
  auto prefs = std::make_unique<HostPrefs>(mgr);
  // A console has no splash window; a screen or the snapshots have.
  mgr->EnableSplash(ZorScreenActive() || !options.snapshots.empty() ? VARIANT_TRUE : VARIANT_FALSE);
  // The order client exists from the manager's activation on (null when its
  // module is not installed); the login starts its session, so advising now
  // shows that session from its first event.
  CComPtr<IZorOrderClient> orders;
  auto orderPrinter = std::make_unique<OrderEventPrinter>();
  std::unique_ptr<AccountLoader> loader;
  std::unique_ptr<OrderCommander> commander;
  if (SUCCEEDED(mgr->get_OrderClient(&orders)) && orders) {
    loader = std::make_unique<AccountLoader>(orders);
    commander = std::make_unique<OrderCommander>(orders);
    if (FAILED(hr = orderPrinter->DispEventAdvise(orders)) || FAILED(hr = loader->DispEventAdvise(orders)) ||
        FAILED(hr = commander->DispEventAdvise(orders))) {
      Fail("cannot subscribe to the order client's events: " + Describe(hr));
      loader->DispEventUnadvise(orders);
      orderPrinter->DispEventUnadvise(orders);
      orders.Release();
    }
  }
  if (orders) {
    for (const std::string& text : options.commands) {
      OrderCommand command;
      ParseOrderCommand(text, command);  // read before, when the options were
      commander->Add(command);
    }
  } else if (!options.commands.empty()) {
    Fail("the order client is not installed: the order commands are not run");
  }
  std::unique_ptr<CommandLines> lines;
  if (options.commandsFromInput) lines = std::make_unique<CommandLines>();
  // The hot keys act on the order client's accounts.
  CComPtr<IZorHotKeys> hotKeys;
  std::unique_ptr<HotKeyPresser> presser;
  if (CComQIPtr<IZorComMgrPriv> priv = mgr.p; orders && priv && SUCCEEDED(priv->get_HotKeys(&hotKeys)) && hotKeys) {
    const std::string symbol = options.hotKeySymbol.empty() ? SymbolsOf(options).front() : options.hotKeySymbol;
    presser = std::make_unique<HotKeyPresser>(orders, hotKeys, options.hotKeyAccount, symbol);
    if (FAILED(hr = presser->DispEventAdvise(orders))) {
      Fail("cannot subscribe to the order client's events: " + Describe(hr));
      presser.reset();
    }
    if (presser) for (int32_t code : options.hotKeys) presser->Add(code);
  } else if (!options.hotKeys.empty()) {
    Fail("the order client or the hot keys are not installed: the hot keys are not pressed");
  }

  // The forex boards show the --account, else the first account loaded.
  std::unique_ptr<BoardAccount> boardAccount;
  if (orders) {
    boardAccount = std::make_unique<BoardAccount>(orders, options.hotKeyAccount);
    if (FAILED(hr = boardAccount->DispEventAdvise(orders))) {
      Fail("cannot subscribe to the order client's events: " + Describe(hr));
      boardAccount.reset();
    }
  }

  int code = kDone;
  const bool byDialog = LoginByDialog(options);
  PrintLine(byDialog ? "LoggingIn dialog=login" + (options.userGiven ? " user=" + options.user : std::string())
                     : "LoggingIn user=" + options.user);
  VARIANT_BOOL loggedIn = VARIANT_FALSE;
  // Without a user or a password the session manager asks with its login dialog.
  hr = mgr->DoLogin(kHostId, CComBSTR(options.user), CComBSTR(options.password), CComBSTR(kHostVersion), &loggedIn);
  if (FAILED(hr) || loggedIn != VARIANT_TRUE) {
    Fail(FAILED(hr) ? "the login failed: " + Describe(hr) : "the login failed (see the events and messages above)");
    code = kLoginFailed;
  } else {
    CComBSTR address;
    mgr->get_RemoteAddress(&address);
    PrintLine("LoggedIn address=" + ZorUtf8FromBstr(address) +
              (options.seconds > 0 ? " seconds=" + std::to_string(options.seconds) : ""));
    if (commander && orders) commander->RunReady();
    if (presser) presser->RunReady();
    if (options.savePrefs) {
      CComBSTR user;
      mgr->get_UserName(&user);
      prefs->Save(ZorUtf8FromBstr(user));
    }
    if (options.prefsSheet >= 0) {
      std::unique_ptr<PrefsSheetPictures> pictures;
      if (!options.snapshots.empty()) pictures = std::make_unique<PrefsSheetPictures>(options.snapshots);
      CComBSTR user;
      mgr->get_UserName(&user);
      prefs->ShowSheet(options.prefsSheet, ZorUtf8FromBstr(user));
    }
    if (options.about) {
      mgr->AboutBox();
      PrintLine("AboutBoxClosed");
    }
    if (options.groups) {
      CComPtr<IZorMATGroups> groups;
      if (SUCCEEDED(hr = mgr->get_MATGroups(&groups)) && groups && SUCCEEDED(hr = groups->ShowGroupManagerDlg()))
        PrintLine("GroupManagerShown");
      else
        Fail("no group manager: " + Describe(FAILED(hr) ? hr : E_POINTER));
    }
    std::unique_ptr<HistoryPrinter> history;
    std::unique_ptr<BarsPrinters> bars;
    if (!options.history.empty() || !options.bars.empty()) {
      CComPtr<IZorHistMgr> histMgr;
      if (SUCCEEDED(hr = mgr->get_HistMgr(&histMgr)) && histMgr) {
        history = std::make_unique<HistoryPrinter>(histMgr);
        history->Request(options.history);
        if (!options.bars.empty()) bars = std::make_unique<BarsPrinters>(histMgr, options.bars);
      } else {
        Fail("no history manager: " + Describe(FAILED(hr) ? hr : E_POINTER));
      }
    }
    // The pictures show the symbol field's suggestions too, and the chart
    // of the first symbol.
    std::unique_ptr<SymbolEntry> symbolEntry;
    std::unique_ptr<ChartWindow> chart;
    if (!options.snapshots.empty()) {
      symbolEntry = std::make_unique<SymbolEntry>(mgr, SymbolsOf(options));
      chart = std::make_unique<ChartWindow>(SymbolsOf(options).front());
    }
    std::vector<std::unique_ptr<ControlWindow>> controls;
    std::unique_ptr<HostState> state;
    if (!options.stateFile.empty()) {
      state = std::make_unique<HostState>(options.stateFile);
      state->Load();
    }
    std::map<std::string, size_t> shownOfName;
    for (const ControlRequest& c : options.controls) {
      const HostChartInterval* interval = c.interval.empty() ? nullptr : FindHostChartInterval(c.interval);
      const HostControlKind& kind = *FindHostControl(c.name);
      const std::string name = StateName(kind);
      IPropertyBag* saved = state ? state->Saved(name, shownOfName[name]++) : nullptr;
      controls.push_back(std::make_unique<ControlWindow>(kind, c.argument, options.snapshots, interval, saved));
    }
    if (boardAccount)
      for (const std::unique_ptr<ControlWindow>& c : controls) boardAccount->Add(c.get());
    if (options.properties)
      for (const std::unique_ptr<ControlWindow>& c : controls) c->ShowProperties();
    if (!signals.Received()) PumpUntilStopped(stop, options.seconds, lines.get(), orders ? commander.get() : nullptr,
                                              presser.get());
    if (boardAccount) boardAccount->Clear();
    if (state) SaveControls(*state, controls);
    controls.clear();
    chart.reset();
    symbolEntry.reset();
    bars.reset();
    history.reset();
    if (printer->CriticalShutdownSeen()) code = kShutDownByServer;
  }

  lines.reset();
  if (boardAccount) boardAccount->DispEventUnadvise(orders);
  boardAccount.reset();
  if (presser) presser->DispEventUnadvise(orders);
  presser.reset();
  hotKeys.Release();
  if (orders) {
    commander->DispEventUnadvise(orders);
    loader->DispEventUnadvise(orders);
    orderPrinter->DispEventUnadvise(orders);
  }
  commander.reset();
  loader.reset();
  orderPrinter.reset();
  orders.Release();
  prefs.reset();
  printer->DispEventUnadvise(mgr);
  printer.reset();
  mgr.Release();
  PrintLine("SessionReleased");
  return code;
}

}  // namespace

int zorhost_run(const HostOptions* given) {
  HostOptions options = *given;
  if (!CompleteLogin(options)) {
    Fail(Missing(options) + ": give --user and --password, or run on a terminal to be asked");
    return kBadArguments;
  }

  HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  int code = kSetUpFailed;
  {
    // Before anything starts a thread, so that no other thread takes the signals.
    StopSignals signals(stop);
    if (std::string problem = InstallSettings(options); !problem.empty()) {
      Fail(problem);
    } else {
      if (options.timeScale > 1) SetTimerClock(std::make_shared<ScaledTimerClock>(options.timeScale));
      ConsoleMessageBoxes boxes;
      std::unique_ptr<SnapshotDriver> snapshots;
      if (!options.snapshots.empty()) {
        snapshots = std::make_unique<SnapshotDriver>(options.snapshots);
        ZorSetWindowDriver(snapshots.get());
      }
      HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      if (FAILED(hr)) {
        Fail("cannot enter a single-threaded apartment: " + Describe(hr));
      } else {
        code = RunSession(options, stop, signals);
        CoUninitialize();
      }
      if (snapshots) ZorSetWindowDriver(nullptr);
      SetTimerClock(nullptr);
    }
  }
  CloseHandle(stop);
  return code;
}
