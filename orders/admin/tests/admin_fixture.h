// What the administrative channel's tests share: a real order client (its
// own accounts and open orders, the test thread standing in for its queue
// thread) whose administrative channel talks to the test administrative
// server over loopback, port 8890 remapped to the server's; the order test
// server for the order-server connection; scripted dialogs and a recorder
// of the questions.
#pragma once
#include <gtest/gtest.h>

#include <zortest/box_recorder.h>
#include <zortest/log_record.h>
#include <zortest/signal.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdminDialogs.h"
#include "CZorOrdersApp.h"
#include "openorders_fixture.h"
#include "testservers/admin_server.h"
#include "testservers/order_server.h"

namespace admintest {

using namespace testservers;

// The dialogs' answers: OK with the given values unless `ok` is false.
class ScriptedDialogs final : public IAdminDialogs {
 public:
  bool FillOrder(IZorOpenOrder*, LONG& quantity, double& price) override {
    shown.push_back("FillOrder");
    quantity = fillQuantity, price = fillPrice;
    return ok;
  }
  bool GivePosition(const std::string& accountText, GivePositionEntry& entry) override {
    shown.push_back("GivePosition " + accountText);
    entry = position;
    return ok;
  }
  bool BalanceCredit(const std::string& accountText, double& value) override {
    shown.push_back("BalanceCredit " + accountText);
    value = credit;
    return ok;
  }
  bool TradeBreak(IZorOrderHistory*, std::string& text) override {
    shown.push_back("TradeBreak");
    text = reason;
    return ok;
  }

  bool ok = true;
  LONG fillQuantity = 300;
  double fillPrice = 12.5;
  GivePositionEntry position;
  double credit = 1500;
  std::string reason = "late print";
  std::vector<std::string> shown;
};

// An execution's history record in account `account`.
class ExecutionRecord final : public zortest::InterfaceStub<IZorOrderHistory> {
 public:
  explicit ExecutionRecord(IZorAccount* account)
      : InterfaceStub(zortest::FakeLife::kOwnedByTest, {IID_IZorOrderHistory}), m_account(account) {}
  HRESULT get_Account(IZorAccount** out) override {
    *out = m_account;
    if (m_account) m_account->AddRef();
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT get_Symbol(BSTR* out) override { return (*out = ZorBstrFromUtf8(symbol)), S_OK; }
  HRESULT get_BuySell(LONG* out) override { return (*out = side), S_OK; }
  HRESULT get_Quantity(LONG* out) override { return (*out = quantity), S_OK; }
  HRESULT get_Price(double* out) override { return (*out = price), S_OK; }
  HRESULT get_ExecId(LONG* out) override { return (*out = execId), S_OK; }

  std::string symbol = "IBM";
  LONG side = 10000, quantity = 100, execId = 7;
  double price = 10.5;

 private:
  IZorAccount* m_account;
};

class AdminSession : public openorderstest::OpenOrdersFixture {
 protected:
  AdminSession() : orderServer(), admin() {}

  void SetUp() override {
    orderServer.start();
    admin.start();
    const std::string map = "8890=" + std::to_string(admin.port());
    setenv("ZORIPC_PORT_MAP", map.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(OpenOrdersFixture::SetUp());
    // The client's own channel in place of the recording double.
    client->Trading().admin = channel;
    client->Trading().adminDialogs = &dialogs;
    boxes.AnswerWith(IDYES);
  }
  void TearDown() override {
    OpenOrdersFixture::TearDown();
    admin.stop();
    orderServer.stop();
    theApp.EmptyQueues();
    unsetenv("ZORIPC_PORT_MAP");
  }
  void Install(TradingState& t) override {
    OpenOrdersFixture::Install(t);
    channel = t.admin;
  }

  // The test login with the given login type and trade permissions.
  void LogIn(LONG loginType = CZorOrderClient::kLoginAdmin, ULONG perms = 0) {
    CComBSTR address(("127.0.0.1:" + std::to_string(orderServer.port())).c_str()), user(kOrderTestUser),
        password(kOrderTestPassword), target(kOrderTestTarget);
    ASSERT_EQ(client->put_RemoteAddress(address), S_OK);
    ASSERT_EQ(client->put_UserName(user), S_OK);
    ASSERT_EQ(client->put_Password(password), S_OK);
    ASSERT_EQ(client->Init(target, loginType, 0, perms), S_OK);
  }
  // What the connection thread does: the order-server session, then the
  // administrative channel, here on the test thread.
  void Connect(size_t logins = 1) {
    client->CreateClient();
    ASSERT_TRUE(orderServer.waitForMessage("A", logins));
    ASSERT_TRUE(admin.waitForLine("LOGIN", logins));
  }

  // The queue thread's request to open the channel again, from what the
  // channel's side queued (the order server's messages are passed over).
  std::unique_ptr<ZORMessage> NextReconnectRequest() {
    std::unique_ptr<ZORMessage> found;
    zortest::WaitUntil([&] {
      for (std::unique_ptr<ZORMessage> next(theApp.GetNextMessage()); next; next.reset(theApp.GetNextMessage())) {
        int32_t request = 0;
        if (next->GetMessageType() == '0' && next->GetMessageField(9992, request) && request == 9962) {
          found = std::move(next);
          return true;
        }
      }
      return false;
    });
    return found;
  }

  OrderServer orderServer;
  AdminServer admin;
  IAdminChannel* channel = nullptr;
  ScriptedDialogs dialogs;
  zortest::BoxRecorder boxes;
};

}  // namespace admintest
