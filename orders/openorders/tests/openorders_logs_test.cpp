// The day's trades and allocation logs, read back by an independent CSV
// reader (Python's csv module): hostile server texts stay inside their
// fields, lines end with "\r\n", the header is written once per file, and a
// reconnect on the same day neither loses nor repeats allocation rows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OrderLogFiles.h"
#include "win/clock.h"
#include <zortest/log_capture.h>
#include <zortest/fixed_wall.h>
#include <zortest/following_wall.h>
#include <zortest/subprocess.h>
#include <zortest/time_zone.h>
#include "openorders_fixture.h"

namespace openorderstest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    char hex[8];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      std::snprintf(hex, sizeof hex, "\\u%04x", c);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Json(const Rows& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) {
    out += i ? ",[" : "[";
    for (size_t j = 0; j < rows[i].size(); ++j) out += (j ? "," : "") + Json(rows[i][j]);
    out += "]";
  }
  return out + "]";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Success when Python's csv reader reads exactly `expected` from the file;
// otherwise what it read. Bounded like every program a test starts.
::testing::AssertionResult CsvReads(const std::string& path, const Rows& expected) {
  const std::string json = "expected.json";
  std::ofstream(json, std::ios::binary) << Json(expected);
  const std::string script =
      "import csv,json,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline=\"\")))\n"
      "ok=rows==json.load(open(sys.argv[2]))\n"
      "ok or print(\"read:\",json.dumps(rows))\n"
      "sys.exit(0 if ok else 1)";
  const zortest::ProgramRun run = zortest::RunProgram({"/usr/bin/env", "python3", "-c", script, path, json});
  if (run.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "status " << run.status << ": " << run.output;
}

class OpenOrderLogs : public OpenOrdersFixture {
 protected:
  void SetUp() override {
    OpenOrdersFixture::SetUp();
    CComBSTR user("trader1");
    ASSERT_EQ(client->put_UserName(user), S_OK);
    trades = GetLogFilePath("ZorTrades", 1, "csv", "logs");
    allocations = GetLogFilePath("ZorAllocations", 1, "csv", "logs");
    client->ReopenOrderLogs();  // what Connect does
  }
  // An execution built field by field, so any text can be carried.
  void Execute(const std::string& account, const std::string& number, const std::string& symbol, int side,
               const std::string& route, const std::string& trader, const std::string& event,
               const std::string& execId = "") {
    ZORMessage msg;
    msg.SetMessageType('E');
    msg.SetMessageField(1012, account);
    msg.SetMessageField(1010, number);
    msg.SetMessageField(1003, symbol);
    msg.SetMessageField(1001, side);
    msg.SetMessageField(1002, 40);
    msg.SetMessageField(1004, 10.5);
    msg.SetMessageField(1013, route);
    msg.SetMessageField(1047, "20260102-15:04:05");
    msg.SetMessageField(1024, trader);
    if (!event.empty()) msg.SetMessageField(1025, event);
    if (!execId.empty()) msg.SetMessageField(1050, execId);
    client->ProcessMessage(msg);
  }

  std::string trades, allocations;
  const std::vector<std::string> tradesHeader{"Account", "BuySell", "Quantity", "Symbol",
                                              "Price",   "Route",   "Time",     "TraderID"};
  const std::vector<std::string> allocHeader{"Event",  "Account", "BuySell", "Quantity",
                                             "Symbol", "Price",   "Time",    "TraderID"};
};

TEST_F(OpenOrderLogs, HostileTextsStayInTheirFields) {
  AddAccount("A:B:C:1");
  CComPtr<IZorAccount> omnibus = AddAccount("A:B:C:2", "5004=10000;127=1;5025=8");
  const std::string symbol = "X,Y\"Z", route = "R\r\n1,2", trader = "\"T\"\nnext,row", event = "ALLOC-IN,\"x\"";
  Execute("A:B:C:1", "N1", symbol, 10000, route, trader, event);
  Execute("A:B:C:2", "N2", "XYZ", 10000, "ARCA", "T2", "ALLOC-OUT");
  collection->Logs().CloseTradesLog();
  collection->Logs().CloseAllocLog();

  const std::string time = "20260102-15:04:05";
  EXPECT_TRUE(CsvReads(trades, {tradesHeader,
                                {"A;B;C;1", "Buy", "40", symbol, "10.50", route, time, trader},
                                {"A;B;C;2", "Buy", "40", "XYZ", "10.50", "ARCA", time, "T2"}}));
  // An allocation out of an omnibus account: the other side's symbol, no side.
  EXPECT_TRUE(CsvReads(allocations, {allocHeader,
                                     {event, "A;B;C;1", "Buy", "40", symbol, "10.5", time, trader},
                                     {"ALLOC-OUT", "A;B;C;2", "", "40", "XYZ (S)", "10.5", time, "T2"}}));
  const std::string raw = ReadAll(trades);
  EXPECT_EQ(raw.rfind("Account,BuySell,Quantity,Symbol,Price,Route,Time,TraderID\r\n", 0), 0u);
  EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
  // The omnibus account's execution moved its side position.
  CComPtr<IZorPositions> positions;
  ASSERT_EQ(client->get_Positions(&positions), S_OK);
  CComPtr<IZorPosition> side;
  CComBSTR name("XYZ (S)");
  positions->Find(omnibus, name, &side);
  EXPECT_TRUE(side);
}

TEST_F(OpenOrderLogs, TheHeaderIsWrittenOncePerFile) {
  AddAccount("A:B:C:1");
  Execute("A:B:C:1", "N1", "IBM", 10001, "ARCA", "T1", "");
  client->ReopenOrderLogs();  // a second Connect the same day
  Execute("A:B:C:1", "N2", "IBM", 10002, "ARCA", "T1", "");
  collection->Logs().CloseTradesLog();
  const std::string time = "20260102-15:04:05";
  EXPECT_TRUE(CsvReads(trades, {tradesHeader,
                                {"A;B;C;1", "Sell", "40", "IBM", "10.50", "ARCA", time, "T1"},
                                {"A;B;C;1", "Short", "40", "IBM", "10.50", "ARCA", time, "T1"}}));
}

TEST_F(OpenOrderLogs, AReconnectTheSameDayKeepsTheAllocationsWrittenOnce) {
  // Yesterday's run of the same name: the day's first logon starts afresh.
  { std::ofstream(allocations, std::ios::binary) << "stale\r\n"; }
  collection->DeleteAllocLog();
  EXPECT_FALSE(std::ifstream(allocations).good());
  AddAccount("A:B:C:1");
  Execute("A:B:C:1", "N1", "IBM", 10000, "ARCA", "T5", "ALLOC-IN", "5");

  // The connection drops and comes back: a second logon, the state rebuilt,
  // and the server sends execution 5 again before the new 6.
  client->DestroyClient(FALSE);
  client->ReopenOrderLogs();
  collection->DeleteAllocLog();
  AddAccount("A:B:C:1");
  Execute("A:B:C:1", "N1", "IBM", 10000, "ARCA", "T5", "ALLOC-IN", "5");
  Execute("A:B:C:1", "N1", "IBM", 10000, "ARCA", "T6", "ALLOC-IN", "6");
  EXPECT_TRUE(ByNumber("N1"));  // the rebuilt state took execution 5 again
  collection->Logs().CloseTradesLog();
  collection->Logs().CloseAllocLog();

  const std::string time = "20260102-15:04:05";
  auto alloc = [&](const char* trader) {
    return std::vector<std::string>{"ALLOC-IN", "A;B;C;1", "Buy", "40", "IBM", "10.5", time, trader};
  };
  EXPECT_TRUE(CsvReads(allocations, {allocHeader, alloc("T5"), alloc("T6")}));
  auto trade = [&](const char* trader) {
    return std::vector<std::string>{"A;B;C;1", "Buy", "40", "IBM", "10.50", "ARCA", time, trader};
  };
  EXPECT_TRUE(CsvReads(trades, {tradesHeader, trade("T5"), trade("T6")}));
}

TEST_F(OpenOrderLogs, ServerTextsAreOnlyArgumentsOfTheWarnings) {
  AddAccount("A:B:C:1");
  TakeLoggedLines();
  Execute("A:B:C:1", "N1", "%s%n%x", 10000, "ARCA", "%s", "ALLOC-OUT");
  bool warned = false;
  for (const LoggedLine& line : TakeLoggedLines())
    warned |= line.severity == 4 && line.text == "Warning: ALLOC-OUT from non-omnibus account: A;B;C;1, 40 %s%n%x (S)!";
  EXPECT_TRUE(warned);
}

// The log opened across midnight is the day file whose rows it counted: the
// day is read once, though the clock moves on at each reading.
TEST_F(OpenOrderLogs, ALogOpenedAsTheDayTurnsIsTheFileItCounted) {
  zortest::TimeZone zone("UTC");
  collection->Logs().CloseTradesLog();
  zortest::InstalledWall wall(zortest::UtcMs(2026, 6, 15, 23, 59, 59, 500));
  const std::string day = GetLogFilePath("ZorTrades", 1, "csv", "logs");
  const std::string next = GetLogFilePath("ZorTrades", 1, "csv", "logs", -1);
  ASSERT_NE(day, next);
  const std::string header = "Account,BuySell,Quantity,Symbol,Price,Route,Time,TraderID\r\n";
  const auto row = [](const std::string& trader) {
    return "A;B;C;1,Buy,40,IBM,10.50,ARCA,20260102-15:04:05," + trader + "\r\n";
  };
  std::ofstream(day, std::ios::binary) << header << row("T1");
  wall.StepEachReading(1000);
  client->ReopenOrderLogs();
  wall.StepEachReading(0);

  AddAccount("A:B:C:1");
  Execute("A:B:C:1", "N1", "IBM", 10000, "ARCA", "T1", "");  // the file has it
  Execute("A:B:C:1", "N2", "IBM", 10000, "ARCA", "T2", "");
  collection->Logs().CloseTradesLog();
  EXPECT_EQ(ReadAll(day), header + row("T1") + row("T2"));
  EXPECT_FALSE(std::ifstream(next).good()) << "a file of the next day, without its header";
}

}  // namespace
}  // namespace openorderstest

namespace openorderstest {
namespace {

// Quantities that no fill can have are refused before anything is applied:
// a warning that shows the report, no trade row, no order.
TEST_F(OpenOrderLogs, AnExecutionWhoseQuantitiesCannotBeAFillIsRefusedWithAWarning) {
  AddAccount("A:B:C:1");
  // The order number is the server's text: only an argument of the warning.
  const std::string head = "E|1012=A:B:C:1;1010=N%n1;1003=IBM;1001=10000;1004=10.5;1013=ARCA;1047=20260102-15:04:05;";
  const struct {
    const char* quantities;
    const char* shown;
  } refused[] = {
      {"1002=-1;1014=0;1043=100", "executed -1, cumulative 0, leaves 100"},
      {"1002=-2147483648;1014=0;1043=100", "executed -2147483648, cumulative 0, leaves 100"},
      {"1002=10;1014=-1;1043=90", "executed 10, cumulative -1, leaves 90"},
      {"1002=10;1014=10;1043=-2147483648", "executed 10, cumulative 10, leaves -2147483648"},
      {"1002=1;1014=2147483647;1043=1", "executed 1, cumulative 2147483647, leaves 1"},
  };
  TakeLoggedLines();
  int execId = 0;
  for (const auto& r : refused) Process(head + "1050=" + std::to_string(++execId) + ";" + r.quantities);
  std::vector<std::string> warnings;
  for (const LoggedLine& line : TakeLoggedLines())
    if (line.severity == 4) warnings.push_back(line.text);
  ASSERT_EQ(warnings.size(), std::size(refused)) << ::testing::PrintToString(warnings);
  for (size_t i = 0; i < warnings.size(); ++i)
    EXPECT_EQ(warnings[i], "CZorOrderClient::ProcessMessage: refusing execution " + std::to_string(i + 1) +
                               " of order N%n1: quantities out of range (" + refused[i].shown + ")");
  EXPECT_FALSE(ByNumber("N%n1"));

  Process(head + "1050=6;1002=40;1014=2147483607;1043=40");  // filled and left sum to the largest quantity
  collection->Logs().CloseTradesLog();
  EXPECT_TRUE(CsvReads(trades, {tradesHeader, {"A;B;C;1", "Buy", "40", "IBM", "10.50", "ARCA", "20260102-15:04:05", ""}}));
  CComPtr<IZorOpenOrder> order = ByNumber("N%n1");
  ASSERT_TRUE(order);
  EXPECT_EQ(Describe(order), "N%n1 2147483607/2147483647");
}

// The rows the day's files hold stand for executions logged before: today's
// file as read when the log opens (a row with a quoted line end counts once;
// a last row cut short by a crash is cut off, so the next row starts a line
// of its own), and the local day before's, which holds the start of an
// Eastern trading day in other time zones. Each stands for one execution,
// and again for one once the trading state starts anew.
TEST_F(OpenOrderLogs, RowsTheDaysFilesHoldAreNotWrittenAgain) {
  struct ClockGuard {
    ~ClockGuard() { ZorSetClock(nullptr); }
  } guard;
  using namespace std::chrono;
  ZorSetClock(&zortest::KeptWall(clock, duration_cast<milliseconds>(
                                            (sys_days{year{2026} / 6 / 15} + hours{12}).time_since_epoch())
                                            .count()));
  collection->Logs().CloseTradesLog();
  const std::string today = GetLogFilePath("ZorTrades", 1, "csv", "logs");
  const std::string yesterday = GetLogFilePath("ZorTrades", 1, "csv", "logs", 1);
  ASSERT_NE(today, yesterday);
  const std::string header = "Account,BuySell,Quantity,Symbol,Price,Route,Time,TraderID\r\n";
  const auto row = [](const std::string& trader) {
    return "A;B;C;1,Buy,40,IBM,10.50,ARCA,20260102-15:04:05," + trader + "\r\n";
  };
  const std::string quoted = row("\"x\r\ny\"");
  std::ofstream(yesterday, std::ios::binary) << header << row("T1");
  std::ofstream(today, std::ios::binary) << header << quoted << "A;B;C;1,Buy,4";
  TakeLoggedLines();
  client->ReopenOrderLogs();
  bool cut = false;
  for (const LoggedLine& line : TakeLoggedLines())
    cut |= line.severity == 4 && line.text == "Warning: dropping incomplete last row of " + today;
  EXPECT_TRUE(cut);
  EXPECT_EQ(ReadAll(today), header + quoted);

  AddAccount("A:B:C:1");
  Execute("A:B:C:1", "N1", "IBM", 10000, "ARCA", "T1", "");     // yesterday's file has it
  Execute("A:B:C:1", "N2", "IBM", 10000, "ARCA", "x\r\ny", "");  // today's has it
  Execute("A:B:C:1", "N3", "IBM", 10000, "ARCA", "T2", "");
  Execute("A:B:C:1", "N4", "IBM", 10000, "ARCA", "T1", "");     // a second execution of that row
  EXPECT_EQ(ReadAll(today), header + quoted + row("T2") + row("T1"));

  // The connection comes back without a Connect (the state rebuilt, the
  // log left open): what it held and wrote stands for executions to come.
  client->DestroyClient(FALSE);
  AddAccount("A:B:C:1");
  for (const char* trader : {"T1", "T2", "T1"}) Execute("A:B:C:1", "N5", "IBM", 10000, "ARCA", trader, "");
  EXPECT_EQ(ReadAll(today), header + quoted + row("T2") + row("T1"));
  Execute("A:B:C:1", "N6", "IBM", 10000, "ARCA", "T1", "");  // yesterday's and today's both matched
  EXPECT_EQ(ReadAll(today), header + quoted + row("T2") + row("T1") + row("T1"));
  EXPECT_EQ(ReadAll(yesterday), header + row("T1"));
}

}  // namespace
}  // namespace openorderstest
