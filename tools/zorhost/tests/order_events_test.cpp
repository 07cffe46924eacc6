// The order client's events as zorhost prints them: one line per event of
// the interface, the event's name first, whether or not its object is there,
// and from the firing thread of the order module to the pumping host thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <zortest/event.h>
#include <zortest/fake_event_objects.h>
#include <zortest/fake_order_client.h>
#include <zortest/temp_dir.h>

#include "../OrderEventPrinter.h"
#include "com/objbase.h"

namespace zortest {
namespace {

// What the program writes on its standard output meanwhile, its lines.
class StdoutCapture {
 public:
  explicit StdoutCapture(std::string file) : file_(std::move(file)) {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    FILE* out = std::fopen(file_.c_str(), "w");
    ::dup2(::fileno(out), STDOUT_FILENO);
    std::fclose(out);
  }
  ~StdoutCapture() { Restore(); }
  std::vector<std::string> Lines() {
    Restore();
    std::ifstream in(file_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::string file_;
  int saved_ = -1;
};

// The host's side: a single-threaded apartment with the printer advised on
// a fake order client.
class OrderEventLines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_EQ(CComObject<CFakeOrderClient>::CreateInstance(&client), S_OK);
    client->AddRef();
    ASSERT_EQ(printer.DispEventAdvise(client->GetUnknown()), S_OK);
  }
  void TearDown() override {
    if (client) {
      EXPECT_EQ(printer.DispEventUnadvise(client->GetUnknown()), S_OK);
      client->Release();
    }
    CoUninitialize();
  }

  TempDir dir;
  OrderEventPrinter printer;
  CComObject<CFakeOrderClient>* client = nullptr;
};

TEST_F(OrderEventLines, EveryEventIsOneLineThatStartsWithItsName) {
  auto* order = new FakeOpenOrder;
  auto* history = new FakeOrderHistory;
  auto* position = new FakePosition;
  auto* account = new FakeAccount;
  struct Row {
    DISPID id;
    IDispatch* object;  // for an event with an object
    std::string line;
  };
  const std::vector<Row> rows{
      {DISPID_OrderClient_OnSubmit, order, "OnSubmit client=orders order=present"},
      {DISPID_OrderClient_OnAcknowledge, order, "OnAcknowledge client=orders order=present"},
      {DISPID_OrderClient_OnExecute, order, "OnExecute client=orders order=present"},
      {DISPID_OrderClient_OnRemove, order, "OnRemove client=orders order=present"},
      {DISPID_OrderClient_OnHistoryAdded, history, "OnHistoryAdded client=orders history=present"},
      {DISPID_OrderClient_OnPositionAdded, position, "OnPositionAdded client=orders position=present"},
      {DISPID_OrderClient_OnPositionUpdated, position, "OnPositionUpdated client=orders position=present"},
      {DISPID_OrderClient_OnBalanceUpdate, account, "OnBalanceUpdate client=orders account=present"},
      {DISPID_OrderClient_OnDefaultAccountChanged, account, "OnDefaultAccountChanged client=orders account=present"},
      {DISPID_OrderClient_OnAccountLoading, account, "OnAccountLoading client=orders account=present"},
      {DISPID_OrderClient_OnAccountLoaded, account, "OnAccountLoaded client=orders account=present"},
      {DISPID_OrderClient_OnCancelPlaced, order, "OnCancelPlaced client=orders order=present"},
      {DISPID_OrderClient_OnReplacePlaced, order, "OnReplacePlaced client=orders order=present"},
      {DISPID_OrderClient_OnReplaceRejected, order, "OnReplaceRejected client=orders order=present"},
      {DISPID_OrderClient_OnCancelRejected, order, "OnCancelRejected client=orders order=present"},
      {DISPID_OrderClient_OnAccountUnavailable, account, "OnAccountUnavailable client=orders account=present"},
      {DISPID_OrderClient_OnExecute, nullptr, "OnExecute client=orders order=none"},
      {DISPID_OrderClient_OnAccountLoaded, nullptr, "OnAccountLoaded client=orders account=none"},
      {DISPID_OrderClient_OnHistoryAdded, nullptr, "OnHistoryAdded client=orders history=none"},
      {DISPID_OrderClient_OnPositionUpdated, nullptr, "OnPositionUpdated client=orders position=none"},
  };
  std::vector<std::string> expected{"OnConnect client=orders code=0", "OnClose client=orders code=7",
                                    "OnLogonSucceed client=orders"};
  StdoutCapture capture(dir / "stdout");
  client->FireLong(DISPID_OrderClient_OnConnect, 0);
  client->FireLong(DISPID_OrderClient_OnClose, 7);
  client->Fire(DISPID_OrderClient_OnLogonSucceed, VARIANT{});
  for (const Row& row : rows) {
    client->FireObject(row.id, row.object);
    expected.push_back(row.line);
  }
  EXPECT_EQ(capture.Lines(), expected);

  // Every event of the interface is among them.
  for (size_t i = 0; i < kDispIZorOrderClientEvents.count; ++i) {
    std::string name = ZorUtf8FromWide(kDispIZorOrderClientEvents.members[i].name);
    bool seen = false;
    for (const std::string& line : expected) seen = seen || line.rfind(name + " ", 0) == 0;
    EXPECT_TRUE(seen) << name;
  }
  for (IDispatch* object : std::initializer_list<IDispatch*>{order, history, position, account})
    object->Release();
}

TEST_F(OrderEventLines, EventsFiredOnAnotherThreadArriveWhileTheHostPumps) {
  StdoutCapture capture(dir / "stdout");
  Event fired;
  std::thread queue([&] {
    client->FireLong(DISPID_OrderClient_OnConnect, 0);
    client->Fire(DISPID_OrderClient_OnLogonSucceed, VARIANT{});
    fired.Set();
  });
  DWORD index = 0;
  EXPECT_EQ(CoWaitForMultipleHandles(0, Event::kBound, 1, &fired.h, &index), S_OK);
  queue.join();
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"OnConnect client=orders code=0", "OnLogonSucceed client=orders"}));
}

}  // namespace
}  // namespace zortest
