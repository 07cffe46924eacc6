// A second order client process for the journal tests: a real client,
// account collection and open orders in the test's folder (its Data and
// logs folders), its other trading state recording, the main thread as its
// queue thread, the day's order logs open as after a Connect. An argument,
// when given, sets the wall clock (milliseconds since 1970). Commands, one
// per line, each answered by a line starting with "peer ":
//   load KEY         lists and loads the account: "peer loaded replayed=N from=F"
//                    (N replayed messages, F the execution id the request asks for)
//   append KEY A B   activity A..B live: "peer appended B"
//   fill KEY A Q     execution A live, an order N<A> of Q IBM filled whole: "peer filled A"
//   flood KEY A      activity from A on without end; "peer at A+99" after the 100th
//   trades           "peer trades PATH", the day's trades log
//   quit             ends normally
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <zortest/fixed_wall.h>
#include <zortest/log_capture.h>

#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "OrderLogFiles.h"
#include "dispatch_recorder.h"
#include "journal_messages.h"
#include "win/clock.h"

namespace {

using namespace journaltest;

class Peer {
 public:
  Peer() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CComObject<CZorOrderClient>::CreateInstance(&m_client);
    m_client->AddRef();
    theApp.EndProcessMessages();
    const TradingState made = m_client->Trading();
    m_state.InstallInto(m_client->Trading());
    m_client->Trading().accounts = made.accounts;
    m_client->Trading().openOrders = made.openOrders;
    CComBSTR user(kUser);
    m_client->put_UserName(user);
    m_client->ReopenOrderLogs();
  }
  ~Peer() {
    m_client->DestroyClient(FALSE);
    m_client->Trading().Reset();
    m_client->Release();
    theApp.EmptyQueues();
    CoUninitialize();
  }

  void Process(ZORMessage msg) { m_client->ProcessMessage(msg); }
  void Drain() {
    while (ZORMessage* next = theApp.GetNextMessage()) {
      std::unique_ptr<ZORMessage> owned(next);
      m_client->ProcessMessage(*owned);
    }
  }

  void Load(const std::string& key) {
    ZORMessage add;
    add.SetMessageType('B');
    add.SetMessageField(1012, WireKey(key).c_str());
    Process(add);
    m_journal.Take();
    TakeLoggedLines();
    TZorPtr<ITradingAccount> account = m_client->Trading().accounts->FindBySemiDelimited(key);
    if (!account) {
      std::printf("peer no account\n");
      return;
    }
    account->GetZorAccount()->Load();
    Drain();
    int replayed = 0;
    for (const std::string& line : m_journal.Take())
      replayed += line.rfind("positions.Update", 0) == 0 || line.rfind("history.AddEvent Executed", 0) == 0;
    int from = -1;
    const std::string head = "CZorAccount::RequestNewActivity(" + key + "): ";
    for (const LoggedLine& line : TakeLoggedLines())
      if (line.text.rfind(head, 0) == 0) from = std::stoi(line.text.substr(head.size()));
    std::printf("peer loaded replayed=%d from=%d\n", replayed, from);
  }

  void Append(const std::string& key, int32_t first, int32_t last) {
    for (int32_t id = first; id <= last; ++id) Process(Activity(key, id));
    std::printf("peer appended %d\n", static_cast<int>(last));
  }

  void Fill(const std::string& key, int32_t id, int32_t quantity) {
    Process(Execution(key, id, quantity));
    std::printf("peer filled %d\n", static_cast<int>(id));
  }

  void Trades() { std::printf("peer trades %s\n", GetLogFilePath("ZorTrades", 1, "csv", "logs").c_str()); }

  [[noreturn]] void Flood(const std::string& key, int32_t first) {
    for (int32_t id = first;; ++id) {
      Process(Activity(key, id));
      if (id == first + 99) std::printf("peer at %d\n", static_cast<int>(id));
      m_journal.Take();
    }
  }

 private:
  dispatchtest::Journal m_journal;
  dispatchtest::RecordingState m_state{m_journal};
  CComObject<CZorOrderClient>* m_client = nullptr;
};

// Serves the commands until "quit" or the end of the input.
void Run() {
  Peer peer;
  std::printf("peer ready\n");
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command, key;
    int32_t first = 0, last = 0;
    in >> command >> key >> first >> last;
    if (command == "load")
      peer.Load(key);
    else if (command == "append")
      peer.Append(key, first, last);
    else if (command == "flood")
      peer.Flood(key, first);
    else if (command == "fill")
      peer.Fill(key, first, last);
    else if (command == "trades")
      peer.Trades();
    else if (command == "quit")
      break;
    else
      std::printf("peer unknown\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::optional<zortest::InstalledWall> wall;
  if (argc > 1) wall.emplace(std::stoll(argv[1]));
  Run();
  return 0;
}
