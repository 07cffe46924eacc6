// The account journal, each beside its floor in the same program:
// - append: one activity message handed to the account's journal (its
//   native text, the account's lock, one write of the line, which is the
//   flush), beside a plain write of the same line's bytes to a file of its
//   own opened the same way;
// - replay: a day of 100,000 journaled messages read back at a load and run
//   through the order client's dispatcher to the positions, beside reading
//   the same file and parsing each line with the message parser, without
//   applying it.
// Counters: "ns"/"floor_ns" per message, "x_floor" their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CZorAccountJournal.h"
#include "CZorAccounts.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "beside.h"
#include "drain_queue.h"
#include "com/atlbstr.h"

namespace {

constexpr const char* kUser = "bench";
constexpr int32_t kDay = 100000;

ZORMessage Activity(const std::string& wireKey, int32_t id) {
  ZORMessage msg;
  msg.SetMessageType('F');
  msg.SetMessageField(1012, wireKey.c_str());
  msg.SetMessageField(1050, id);
  msg.SetMessageField(1003, ("SYM" + std::to_string(id % 100)).c_str());
  msg.SetMessageField(5008, 100 + id % 900);
  msg.SetMessageField(5009, 25.0 + (id % 400) / 16.0);
  return msg;
}

// A client of its own in a private folder (registry and data), the calling
// thread its queue thread.
struct Client {
  Client() {
    char pattern[] = "/tmp/zor-journal-bench.XXXXXX";
    folder = ::mkdtemp(pattern);
    ::setenv("ZOR_REGISTRY_DIR", (folder + "/registry").c_str(), 1);
    std::filesystem::current_path(folder);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CComObject<CZorOrderClient>::CreateInstance(&client);
    client->AddRef();
    theApp.EndProcessMessages();
    CComBSTR user(kUser);
    client->put_UserName(user);
  }
  ~Client() {
    client->DestroyClient(FALSE);
    client->Release();
    theApp.EmptyQueues();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Lists and loads the account (replaying its file, if any).
  CZorAccount& Load(const std::string& key) {
    ZORMessage add;
    add.SetMessageType('B');
    add.SetMessageField(1012, WireKey(key).c_str());
    client->ProcessMessage(add);
    CComPtr<IZorAccounts> accounts;
    client->get_Accounts(&accounts);
    TZorPtr<CZorAccount> account = static_cast<CZorAccounts*>(accounts.p)->FindBySemiDelimited(key);
    account->Load();
    DrainQueue(*client);
    return *account;  // the collection keeps it
  }
  static std::string WireKey(std::string key) {
    for (char& c : key)
      if (c == ';') c = ':';
    return key;
  }
  std::string folder;
  CComObject<CZorOrderClient>* client = nullptr;
};

Client& TheClient() {
  static Client client;
  return client;
}

void BM_JournalAppend(benchmark::State& state) {
  Client& c = TheClient();
  const std::string key = "1;2;330045;" + std::to_string(state.range(0));
  CZorAccount& account = c.Load(key);
  std::string line;
  Activity(Client::WireKey(key), 1).GetMessage(line);
  line.back() = '\r';
  line += '\n';
  const int fd = ::open((c.folder + "/floor.dat").c_str(), O_RDWR | O_CREAT | O_APPEND | O_TRUNC | O_CLOEXEC, 0600);
  const ZORMessage msg = Activity(Client::WireKey(key), 1);
  int32_t id = 0;
  std::string execId;
  Beside(
      state,
      [&] { benchmark::DoNotOptimize(::write(fd, line.data(), line.size())); },
      [&] {
        execId = std::to_string(++id);
        account.JournalMessage(msg, execId);
      });
  ::close(fd);
  // The journal took every id in turn: nothing stopped its caching.
  if (account.IsJournalLoading() || std::filesystem::file_size(CZorAccountJournal::TodaysPath(kUser, key)) == 0)
    state.SkipWithError("the journal did not write");
}
BENCHMARK(BM_JournalAppend)->Arg(1)->UseManualTime()->Iterations(4000);

void BM_JournalReplayOfADay(benchmark::State& state) {
  Client& c = TheClient();
  const std::string key = "1;2;330046;1";
  CZorAccount& first = c.Load(key);
  for (int32_t id = 1; id <= kDay; ++id) {
    const ZORMessage msg = Activity(Client::WireKey(key), id);
    first.JournalMessage(msg, std::to_string(id));
  }
  const std::string path = CZorAccountJournal::TodaysPath(kUser, key);
  int64_t lines = 0, calls = 0;
  ZORMessage parsed;
  Beside(
      state, 1, kDay,
      [&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::string content(std::filesystem::file_size(path), '\0');
        benchmark::DoNotOptimize(::read(fd, content.data(), content.size()));
        ::close(fd);
        for (size_t at = 0, end; (end = content.find('\n', at)) != std::string::npos; at = end + 1) {
          parsed.Empty();
          parsed.ParseMessage(content.data() + at, static_cast<int32_t>(end + 1 - at));
          if (parsed.GetCount() > 0) ++lines;
        }
        benchmark::DoNotOptimize(lines);
        ++calls;
      },
      [&] {
        // A new load of the account replays the whole day.
        c.client->Trading().accounts->EmptyMap();
        c.Load(key);
      });
  if (lines != calls * kDay) state.SkipWithError("the day is not whole, or a line did not parse");
}
BENCHMARK(BM_JournalReplayOfADay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
