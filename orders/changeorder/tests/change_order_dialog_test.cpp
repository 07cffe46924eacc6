// The change-order dialog in a whole session: the order client logged on to
// the order test server, orders placed and acknowledged by its desk, the
// dialog shown by ShowChangeOrderDlg on a thread of its own apartment and
// answered through the window driver, order events reaching it there while
// it pumps, live quotes pushed from a thread of the quote server's own, and
// OK's Replace reaching the desk.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CCxlReplaceDlg.h"
#include "CZorOrderHistories.h"
#include "SignedCBItemData.h"
#include "pause_pump.h"
#include "placement_fixture.h"
#include "ui/driver.h"
#include "win/message.h"
#include "zddll.h"
#include "zorcommon/WindowHelpers.h"
#include <zortest/log_capture.h>
#include <zortest/signal.h>
#include <zortest/snapshot.h>

namespace changeordertest {
namespace {

using namespace testservers;
using placementtest::Order;
using D = CCxlReplaceDlg;

// An order of the type, as the change makes it.
Order Kind(LONG type, std::function<void(Order&)> change = {}) {
  Order o;
  o.type = type;
  if (change) change(o);
  return o;
}
// A forex order (GTC, as the pair trades round the clock).
Order Forex(LONG quantity = 100) {
  Order o;
  o.symbol = "EUR/USD", o.tif = 10008, o.price = 1.25, o.quantity = quantity;
  return o;
}

// Quote snapshots of the listed symbols, and live quotes: AdviseSymbol keeps
// the subscriber, Push calls it from a thread of its own as the quote server
// does; Refuse makes AdviseSymbol and UnadviseAll fail.
class LiveQuotes final : public positionstest::SnapshotQuotes {
 public:
  ~LiveQuotes() override {
    if (m_sink) m_sink->Release();
  }
  HRESULT AdviseSymbol(IZorQuotesNotify* sink, BSTR symbol, LONG flags) override {
    std::lock_guard<std::mutex> guard(m_lock);
    advised.push_back(ZorUtf8FromBstr(symbol) + " " + std::to_string(flags));
    if (refuse) return E_FAIL;
    if (!sink) return E_POINTER;
    sink->AddRef();
    if (m_sink) m_sink->Release();
    m_sink = sink;
    // As the feed does for a newcomer: the symbol's current quote at once.
    auto current = quotes.find(ZorUtf8FromBstr(symbol));
    if (current != quotes.end()) Deliver(sink, current->second.bid, current->second.ask);
    return S_OK;
  }
  HRESULT UnadviseAll(IZorQuotesNotify* sink) override {
    std::lock_guard<std::mutex> guard(m_lock);
    ++unadvised;
    if (refuse) return E_FAIL;
    if (sink && sink == m_sink) {
      m_sink->Release();
      m_sink = nullptr;
    }
    return S_OK;
  }
  HRESULT GetQuoteSnapshot(BSTR symbol, QUOTERECORD* record) override {
    if (duringSnapshot) duringSnapshot();
    return SnapshotQuotes::GetQuoteSnapshot(symbol, record);
  }
  // One level-1 record to the subscriber, from another thread; false
  // without one.
  bool Push(double bid, double ask) {
    IZorQuotesNotify* sink = nullptr;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      sink = m_sink;
      if (sink) sink->AddRef();
    }
    if (!sink) return false;
    Deliver(sink, bid, ask);
    sink->Release();
    return true;
  }
  bool Subscribed() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sink != nullptr;
  }

  std::atomic<bool> refuse{false};
  std::function<void()> duringSnapshot;  // set before the dialog runs
  std::vector<std::string> advised;      // "SYMBOL flags", m_lock
  int unadvised = 0;                     // m_lock

 private:
  // From a thread of the quote server's own.
  static void Deliver(IZorQuotesNotify* sink, double bid, double ask) {
    std::thread([&] {
      QUOTERECORD record{};
      record.bstrSymbol = ZorBstrFromUtf8("IBM");
      record.dBid = bid, record.dAsk = ask;
      sink->OnQuoteData(&record);
      SysFreeString(record.bstrSymbol);
    }).join();
  }
  std::mutex m_lock;
  IZorQuotesNotify* m_sink = nullptr;
};

// The dialog as its user sees it and acts on it (the dialog's thread).
struct Dialog {
  HWND hwnd;
  HWND Item(int id) const { return zorui::Find(hwnd, id); }
  ZorWindowState State(int id) const { return zorui::State(Item(id)); }
  std::string Text(int id) const { return State(id).text; }
  bool Visible(int id) const { return State(id).visible; }
  bool Enabled(int id) const { return State(id).enabled; }
  CRect Rect(int id) const { return CWindowRect(Item(id)); }
  bool Type(int id, const std::string& text) const { return zorui::Type(Item(id), text); }
  bool Click(int id) const { return zorui::Click(Item(id)); }
  // Selects the type of that caption; false when the list has none.
  bool Choose(const std::string& caption) const {
    const ZorWindowState list = State(D::IDC_ORDTYPE);
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i] == caption) return zorui::Select(Item(D::IDC_ORDTYPE), static_cast<int>(i));
    return false;
  }
  bool Open() const { return IsWindow(hwnd) && IsWindowVisible(hwnd); }
  // Pumps the dialog's thread until `done` holds (at most 10 s).
  bool Until(const std::function<bool()>& done) const { return zorui::PumpUntil(done, std::chrono::seconds(10)); }
  // The ids of the visible children.
  std::vector<int> VisibleIds() const {
    std::vector<int> ids;
    for (const ZorWindowState& s : zorui::Snapshot(hwnd))
      if (::GetParent(s.hwnd) == hwnd && s.visible) ids.push_back(s.id);
    return ids;
  }
};

// The window driver for one dialog run: the test's steps as its user.
class Steps final : public IZorWindowDriver {
 public:
  explicit Steps(std::function<void(Dialog&)> steps) : m_steps(std::move(steps)) { ZorSetWindowDriver(this); }
  ~Steps() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override {
    Dialog d{dialog};
    m_steps(d);
  }

 private:
  std::function<void(Dialog&)> m_steps;
};

class ChangeOrderDialog : public placementtest::PlacementSession {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlacementSession::SetUp());
    OrderPolicy policy;
    policy.newOrders = NewOrderReply::Accept;  // one acknowledgement each
    policy.echoTerms = true;                   // so the order comes back of its own kind
    server.desk().setPolicy(policy);
    prefs->confirmChange = 0;
    live.quotes["IBM"] = {25.1, 25.0, 25.2};
    ASSERT_EQ(client->SetQuotes(&live), S_OK);
    // The real history collection keeps the records the dialog reads its
    // text from; the queue thread is in its pause meanwhile.
    CComPtr<IZorOrderHistories> histories;
    ASSERT_EQ(client->get_OrderHistories(&histories), S_OK);
    client->Trading().histories = &static_cast<CZorOrderHistories*>(histories.p)->DispatchSeam();
  }

  // Places the order, waits until the desk has taken it and answers its open
  // order (its number in `number`). Stop orders stay pending (150=A only):
  // once acknowledged they could no longer change.
  CComPtr<IZorOpenOrder> Place(const Order& order, std::string* number = nullptr) {
    OrderPolicy policy = server.desk().policy();
    const bool stop = order.type == 10032 || order.type == 10033 || order.type == 10034 || order.type == 10037;
    policy.newOrders = stop ? NewOrderReply::Pending : NewOrderReply::Accept;
    server.desk().setPolicy(policy);
    const placementtest::Outcome out = Submit(order);
    EXPECT_TRUE(out.ok) << out.text;
    std::optional<DeskOrder> taken = server.desk().waitForOrder(++m_placed);
    EXPECT_TRUE(taken) << server.summary();
    if (!taken) return nullptr;
    const std::string id = std::to_string(taken->number);
    const std::string line = stop ? "OnSubmit " : "OnAcknowledge ";
    EXPECT_TRUE(RunUntil(line + id + " 0/" + std::to_string(order.quantity))) << server.summary();
    if (number) *number = id;
    return ByNumber(id);
  }
  CComPtr<IZorOpenOrder> ByNumber(const std::string& number) {
    CComPtr<IZorOpenOrders> orders;
    client->get_OpenOrders(&orders);
    CComPtr<IZorOpenOrder> found;
    CComBSTR text(number.c_str());
    if (orders) orders->FindByOrderNumber(text, &found);
    return found;
  }
  // The order's "Enter"/"Live" history text with its fill count, as the
  // dialog shows it.
  std::string OrderText(const std::string& number, LONG filled) {
    CComPtr<IZorOrderHistories> histories;
    client->get_OrderHistories(&histories);
    LONG count = 0;
    histories->get_Count(&count);
    std::string text;
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IZorOrderHistory> record;
      histories->get_Item(i, &record);
      CComBSTR n, event, message;
      record->get_OrderNumber(&n);
      record->get_Event(&event);
      record->get_Message(&message);
      if (n.ToUtf8() == number && (event.ToUtf8() == "Live" || event.ToUtf8() == "Enter")) text = message.ToUtf8();
    }
    return text.empty() ? text : text + " (" + std::to_string(filled) + " filled)";
  }

  // Shows the order's dialog on a thread of its own apartment with `steps`
  // as its user; the queue thread runs meanwhile. False when the dialog did
  // not come back (at most 20 s).
  bool Show(IZorOpenOrder* order, std::function<void(Dialog&)> steps) {
    orderthreadstest::PausePump pump;
    pump.Start(clock);
    Steps driver(std::move(steps));
    zortest::Signal done;
    bool finished = false;
    HRESULT hr = E_FAIL;
    std::thread dialog([&] {
      CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      hr = order->ShowChangeOrderDlg();
      CoUninitialize();
      done.Notify([&] { finished = true; });
    });
    const bool back = done.WaitFor([&] { return finished; }, std::chrono::seconds(20));
    if (!back) {
      dialog.detach();
      return false;
    }
    dialog.join();
    pump.Stop();
    EXPECT_EQ(hr, S_OK);
    // One more batch leaves the queue thread in its pause, where the
    // session's tear-down expects it.
    OrderPosition ibm;  // as the account holds it
    ibm.symbol = "IBM";
    ibm.overnight = 60;
    EXPECT_TRUE(server.send(ordermsg::position("B:R:C:1", ibm)));
    EXPECT_TRUE(RunUntil("OnPositionUpdated B;R;C;1 IBM 60")) << server.summary();
    return true;
  }

  // The boxes shown so far, for a failure's message.
  std::string Boxes() { return ::testing::PrintToString(boxes.Texts()); }
  // The n-th replace request the desk received.
  std::optional<ReceivedFix> Replacement(size_t n = 1) { return server.waitForMessage("G", n); }

  LiveQuotes live;
  size_t m_placed = 0;
};

// --- Types, fields and layout ------------------------------------------------

TEST_F(ChangeOrderDialog, ALimitOrderOffersLimitAndMarketAndLaysOutItsFieldsCentred) {
  std::string number;
  CComPtr<IZorOpenOrder> order = Place(Order{}, &number);
  ASSERT_TRUE(order);
  const std::string text = OrderText(number, 0);
  ASSERT_FALSE(text.empty());
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_EQ(ZorGetWindowText(d.hwnd), "Change Order (B;R;C;1)");
    EXPECT_EQ(d.Text(D::IDC_CURRENT), text);
    EXPECT_EQ(d.State(D::IDC_ORDTYPE).items, (std::vector<std::string>{"Limit", "Market"}));
    EXPECT_EQ(d.State(D::IDC_ORDTYPE).selection, 0);
    EXPECT_EQ(d.Text(D::IDC_QTY), "100");
    EXPECT_EQ(d.Text(D::IDC_LIMIT), "25.10");
    // The stop and display fields and their labels are left out; the type
    // list closes up to the limit price and the row is centred.
    EXPECT_EQ(d.VisibleIds(), (std::vector<int>{D::IDC_CURRENT_LABEL, D::IDC_CURRENT, D::IDC_QTY_LABEL, D::IDC_QTY,
                                                D::IDC_LIMIT_LABEL, D::IDC_LIMIT, IDC_STATIC, D::IDC_ORDTYPE, IDOK,
                                                IDCANCEL}));
    const CRect quantity = d.Rect(D::IDC_QTY), limit = d.Rect(D::IDC_LIMIT), list = d.Rect(D::IDC_ORDTYPE);
    EXPECT_NEAR(list.left - limit.right, limit.left - quantity.right, 2) << "dialog units rounded to pixels";
    const CRect current = d.Rect(D::IDC_CURRENT);
    EXPECT_NEAR(quantity.left - current.left, current.right - list.right, 1);
    EXPECT_TRUE(d.State(D::IDC_QTY).focused);
    EXPECT_TRUE(zortest::Snapshot(d.hwnd, "change_order_dialog"));

    // The change goes out as typed.
    EXPECT_TRUE(d.Type(D::IDC_QTY, "200"));
    EXPECT_TRUE(d.Type(D::IDC_LIMIT, "25.3"));
    EXPECT_TRUE(d.Click(IDOK));
    EXPECT_FALSE(d.Open());
  }));
  auto sent = Replacement();
  ASSERT_TRUE(sent) << server.summary() << " " << Boxes();
  EXPECT_TRUE(sent->problems.empty()) << sent->problems.front();
  EXPECT_EQ(sent->message.get(37), number);
  EXPECT_EQ(sent->message.get(38), "200");
  EXPECT_EQ(sent->message.get(40), "2");
  EXPECT_EQ(sent->message.get(44), "25.3");
  EXPECT_EQ(live.unadvised, 2) << "before sending and when the window goes";
  EXPECT_EQ(live.advised, (std::vector<std::string>{"IBM 1"}));
}

TEST_F(ChangeOrderDialog, TheMarketTypeShowsTheLiveAskTakenInOnTheDialogsThread) {
  CComPtr<IZorOpenOrder> order = Place(Order{});
  ASSERT_TRUE(order);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    ASSERT_TRUE(d.Choose("Market"));
    EXPECT_FALSE(d.Enabled(D::IDC_LIMIT));
    EXPECT_TRUE(d.Visible(D::IDC_LIMIT));
    // The current quote came with the subscription.
    EXPECT_TRUE(d.Until([&] { return d.Text(D::IDC_LIMIT) == "25.20"; })) << d.Text(D::IDC_LIMIT);
    ASSERT_TRUE(live.Push(25.0, 25.3));
    EXPECT_TRUE(d.Until([&] { return d.Text(D::IDC_LIMIT) == "25.30"; })) << d.Text(D::IDC_LIMIT);
    ASSERT_TRUE(live.Push(25.0, 25.4));
    EXPECT_TRUE(d.Until([&] { return d.Text(D::IDC_LIMIT) == "25.40"; })) << d.Text(D::IDC_LIMIT);
    // Back to a limit order: the field is the user's again.
    ASSERT_TRUE(d.Choose("Limit"));
    EXPECT_TRUE(d.Enabled(D::IDC_LIMIT));
    ASSERT_TRUE(live.Push(25.0, 25.5));
    zorui::Pump();
    EXPECT_EQ(d.Text(D::IDC_LIMIT), "25.40");
    EXPECT_TRUE(d.Click(IDCANCEL));
  }));
  EXPECT_EQ(server.count("G"), 0u);
  EXPECT_FALSE(live.Subscribed());
}

TEST_F(ChangeOrderDialog, AQuoteServerThatRefusesLeavesTheDialogWithoutLivePrices) {
  live.refuse = true;
  CComPtr<IZorOpenOrder> order = Place(Order{});
  ASSERT_TRUE(order);
  std::vector<LoggedLine> logged;
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    logged = TakeLoggedLines();
    EXPECT_TRUE(d.Type(D::IDC_QTY, "300"));
    EXPECT_TRUE(d.Click(IDOK));
    std::vector<LoggedLine> more = TakeLoggedLines();
    logged.insert(logged.end(), more.begin(), more.end());
  }));
  auto sent = Replacement();
  ASSERT_TRUE(sent) << server.summary() << " " << Boxes();
  EXPECT_EQ(sent->message.get(38), "300");
  auto has = [&](const std::string& start) {
    for (const LoggedLine& line : logged)
      if (line.text.rfind(start, 0) == 0 && line.severity == ZD_WARNING) return true;
    return false;
  };
  EXPECT_TRUE(has("CCxlReplaceDlg::OnInitDialog warning: failed to AdviseSymbol IBM, error 0x80004005"));
  EXPECT_TRUE(has("CCxlReplaceDlg warning: failed to UnadviseAll, error 0x80004005"));
}

TEST_F(ChangeOrderDialog, ADiscretionaryOrderShowsItsDiscretionaryPriceAndMayBecomeAReserve) {
  CComPtr<IZorOpenOrder> order = Place(Kind(10043, [](Order& o) { o.other = 25.2; }));
  ASSERT_TRUE(order);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_EQ(d.State(D::IDC_ORDTYPE).items, (std::vector<std::string>{"Discretionary", "Discretionary Reserve"}));
    EXPECT_EQ(d.Text(D::IDC_STOP_LABEL), "&Disc. Price");
    EXPECT_EQ(d.Text(D::IDC_STOP), "25.20");
    EXPECT_TRUE(d.Visible(D::IDC_DISPLAY)) << "kept for the reserve";
    EXPECT_FALSE(d.Enabled(D::IDC_DISPLAY));
    ASSERT_TRUE(d.Choose("Discretionary Reserve"));
    EXPECT_TRUE(d.Enabled(D::IDC_DISPLAY));
    EXPECT_EQ(d.Text(D::IDC_STOP_LABEL), "&Disc. Price");
    EXPECT_TRUE(d.Click(IDCANCEL));
  }));
  EXPECT_EQ(server.count("G"), 0u);
}

TEST_F(ChangeOrderDialog, ATrailingStopChangesItsOffsetAsItsThirdPrice) {
  CComPtr<IZorOpenOrder> order = Place(Kind(10034, [](Order& o) { o.other = 1.5; }));
  ASSERT_TRUE(order);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_EQ(d.Text(D::IDC_DISPLAY_LABEL), "Trailing &Offset");
    EXPECT_EQ(d.Text(D::IDC_DISPLAY), "1.50");
    EXPECT_EQ(d.VisibleIds(), (std::vector<int>{D::IDC_CURRENT_LABEL, D::IDC_CURRENT, D::IDC_QTY_LABEL, D::IDC_QTY,
                                                D::IDC_DISPLAY_LABEL, D::IDC_DISPLAY, IDC_STATIC, D::IDC_ORDTYPE,
                                                IDOK, IDCANCEL}));
    EXPECT_TRUE(d.Type(D::IDC_DISPLAY, "2.25"));
    // The price the replacement carries is the market's, as the hidden
    // limit price shows it.
    EXPECT_TRUE(d.Until([&] { return d.Text(D::IDC_LIMIT) == "25.20"; })) << d.Text(D::IDC_LIMIT);
    EXPECT_TRUE(d.Click(IDOK));
  }));
  auto sent = Replacement();
  ASSERT_TRUE(sent) << server.summary() << " " << Boxes();
  EXPECT_EQ(sent->message.get(40), "P");
  EXPECT_EQ(sent->message.get(211), "2.25");
}

TEST_F(ChangeOrderDialog, ASellThresholdOrderShowsItsTriggersSwappedAndSendsThemBack) {
  CComPtr<IZorOpenOrder> order =
      Place(Kind(10037, [](Order& o) { o.side = 10001, o.symbol = "MSFT", o.price = 50, o.other = 40; }));
  ASSERT_TRUE(order);
  double price = 0, stop = 0;
  order->get_Price(&price);
  order->get_StopLimit(&stop);
  ASSERT_EQ(price, 50);
  ASSERT_EQ(stop, 40);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_EQ(d.Text(D::IDC_LIMIT_LABEL), "&Lower trigger");
    EXPECT_EQ(d.Text(D::IDC_STOP_LABEL), "&Upper trigger");
    EXPECT_EQ(d.Text(D::IDC_LIMIT), "40.00");
    EXPECT_EQ(d.Text(D::IDC_STOP), "50.00");
    EXPECT_TRUE(d.Click(IDOK));
  }));
  auto sent = Replacement();
  ASSERT_TRUE(sent) << server.summary() << " " << Boxes();
  EXPECT_EQ(sent->message.get(44), "50");
  EXPECT_EQ(sent->message.get(99), "40");
}

TEST_F(ChangeOrderDialog, AForexOrderInLotsStepsItsPriceByOnePip) {
  prefs->forexUseLots = 1;
  live.quotes["EUR/USD"] = {1.25, 1.2499, 1.2501};
  CComPtr<IZorOpenOrder> order = Place(Forex(3));
  ASSERT_TRUE(order);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_EQ(d.Text(D::IDC_QTY_LABEL), "&Lots");
    EXPECT_EQ(d.Text(D::IDC_QTY), "3");
    // No pip places in the symbol data: the quote's prices tell them.
    EXPECT_EQ(d.Text(D::IDC_LIMIT), "1.2500");
    ASSERT_TRUE(zorui::Type(d.Item(D::IDC_LIMIT), "1.2500"));
    ASSERT_TRUE(zorui::Key(VK_UP));
    EXPECT_EQ(d.Text(D::IDC_LIMIT), "1.2501");
    EXPECT_TRUE(d.Click(IDCANCEL));
  }));
}

TEST_F(ChangeOrderDialog, WithoutAQuoteAForexPairShowsTwoDecimals) {
  CComPtr<IZorOpenOrder> order = Place(Forex());
  ASSERT_TRUE(order);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_EQ(d.Text(D::IDC_QTY_LABEL), "&Quantity:");
    EXPECT_EQ(d.Text(D::IDC_LIMIT), "1.25");
    EXPECT_TRUE(d.Click(IDCANCEL));
  }));
}

// --- Refused values ------------------------------------------------------------

struct Refusal {
  const char* what;
  Order order;
  int field;
  const char* typed;
  const char* balloon;
};

TEST_F(ChangeOrderDialog, ARefusedValueShowsABalloonAtItsFieldAndSendsNothing) {
  const Refusal cases[] = {
      {"quantity 0", Order{}, D::IDC_QTY, "0", "Invalid  quantity."},
      {"stop-limit stop 0", Kind(10033, [](Order& o) { o.stop = 24.5; }), D::IDC_STOP, "0", "Invalid Stop price"},
      {"limit 0", Order{}, D::IDC_LIMIT, "0", "Invalid Limit price"},
      {"discretionary price 0", Kind(10043, [](Order& o) { o.other = 25.2; }), D::IDC_STOP, "0",
       "Invalid Disc. Price"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IZorOpenOrder> order = Place(c.order);
    ASSERT_TRUE(order);
    VARIANT_BOOL replaceable = VARIANT_FALSE;
    order->get_Replaceable(&replaceable);
    ASSERT_NE(replaceable, VARIANT_FALSE);
    ASSERT_TRUE(Show(order, [&](Dialog& d) {
      EXPECT_TRUE(d.Type(c.field, c.typed));
      EXPECT_TRUE(d.Click(IDOK));
      EXPECT_TRUE(d.Open());
      EXPECT_EQ(CBalloonHelp::ShowingText(), c.balloon);
      EXPECT_TRUE(d.State(c.field).focused);
      EXPECT_TRUE(d.Click(IDCANCEL));
    }));
  }
  EXPECT_EQ(server.count("G"), 0u);
}

TEST_F(ChangeOrderDialog, AReserveShowsBetweenAHundredAndWhatIsLeft) {
  OrderPolicy policy = server.desk().policy();
  policy.replaces = ChangeReply::Ignore;  // the order stays as it is for each try
  server.desk().setPolicy(policy);
  std::string number;
  CComPtr<IZorOpenOrder> order = Place(Kind(10040, [](Order& o) { o.quantity = 1000, o.display = 100; }), &number);
  ASSERT_TRUE(order);
  ASSERT_TRUE(server.desk().fill(std::stoll(number), 300));
  ASSERT_TRUE(RunUntil("OnExecute " + number + " 300/1000")) << server.summary();
  size_t sent = 0;
  const std::pair<const char*, bool> cases[] = {{"99", false}, {"701", false}, {"1000", false},
                                                {"100", true},  {"700", true}};
  for (const auto& [show, accepted] : cases) {
    SCOPED_TRACE(show);
    ASSERT_TRUE(Show(order, [&](Dialog& d) {
      EXPECT_TRUE(d.Type(D::IDC_DISPLAY, show));
      EXPECT_TRUE(d.Click(IDOK));
      EXPECT_EQ(d.Open(), !accepted);
      if (accepted) return;
      EXPECT_EQ(CBalloonHelp::ShowingText(), "Invalid show quantity.");
      EXPECT_TRUE(d.State(D::IDC_DISPLAY).focused);
      EXPECT_TRUE(d.Click(IDCANCEL));
    }));
    if (!accepted) continue;
    auto replacement = Replacement(++sent);
    ASSERT_TRUE(replacement) << server.summary();
    EXPECT_EQ(replacement->message.get(111), show);
  }
  EXPECT_EQ(server.count("G"), sent);
}

// --- Following the order -----------------------------------------------------

TEST_F(ChangeOrderDialog, FillsShowInTheOrderTextUntilTheOrderIsDoneAndOtherOrdersChangeNothing) {
  std::string number, other;
  CComPtr<IZorOpenOrder> order = Place(Order{}, &number);
  CComPtr<IZorOpenOrder> another = Place(Order{}, &other);
  ASSERT_TRUE(order && another);
  const int64_t id = std::stoll(number), otherId = std::stoll(other);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_TRUE(d.Type(D::IDC_QTY, "150"));
    // Another order done: no change here.
    ASSERT_TRUE(server.desk().fill(otherId, 100));
    ASSERT_TRUE(server.desk().fill(id, 40));
    EXPECT_TRUE(d.Until([&] { return d.Text(D::IDC_CURRENT) == OrderText(number, 40); })) << d.Text(D::IDC_CURRENT);
    EXPECT_TRUE(journal.Contains("OnRemove " + other + " 100/100"));
    EXPECT_EQ(d.Text(D::IDC_QTY), "150") << "the user's value stays";
    EXPECT_FALSE(d.Visible(D::IDC_NOT_REPLACEABLE));
    EXPECT_TRUE(d.Enabled(IDOK));
    // Filled: the order can no longer change.
    ASSERT_TRUE(server.desk().fill(id, 60));
    EXPECT_TRUE(d.Until([&] { return d.Visible(D::IDC_NOT_REPLACEABLE); }));
    EXPECT_EQ(d.VisibleIds(), (std::vector<int>{D::IDC_CURRENT_LABEL, D::IDC_CURRENT, IDOK, IDCANCEL,
                                                D::IDC_NOT_REPLACEABLE}));
    EXPECT_FALSE(d.Enabled(IDOK));
    // Enter, as the screen delivers it to the focus (the quantity, hidden
    // now): the disabled default OK does nothing, the dialog stays.
    ASSERT_EQ(GetFocus(), d.Item(D::IDC_QTY));
    ASSERT_TRUE(PostMessage(GetFocus(), WM_KEYDOWN, VK_RETURN, 1));
    zorui::Pump();
    EXPECT_TRUE(d.Open());
    EXPECT_EQ(d.Text(D::IDC_NOT_REPLACEABLE), "This order is no longer cancel/replaceable.");
    EXPECT_TRUE(zortest::Snapshot(d.hwnd, "change_order_dialog_done"));
    EXPECT_TRUE(d.Click(IDCANCEL));
  }));
  EXPECT_EQ(server.count("G"), 0u);
}

TEST_F(ChangeOrderDialog, AnOrderTextTooWideForOneLineGrowsItsFieldOnce) {
  std::string number;
  CComPtr<IZorOpenOrder> order = Place(Kind(10030, [](Order& o) { o.symbol = std::string(40, 'W'); }), &number);
  ASSERT_TRUE(order);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    const CRect text = d.Rect(D::IDC_CURRENT), quantity = d.Rect(D::IDC_QTY), window = CWindowRect(d.hwnd);
    EXPECT_GT(text.Height(), quantity.Height()) << "a second line";
    ASSERT_TRUE(server.desk().fill(std::stoll(number), 10));
    EXPECT_TRUE(d.Until([&] { return d.Text(D::IDC_CURRENT) == OrderText(number, 10); })) << d.Text(D::IDC_CURRENT);
    EXPECT_EQ(d.Rect(D::IDC_CURRENT), text) << "not again at the next write";
    EXPECT_EQ(d.Rect(D::IDC_QTY), quantity);
    EXPECT_EQ(CWindowRect(d.hwnd), window);
    EXPECT_GE(quantity.top - text.bottom, 0) << "the fields moved down with it";
    EXPECT_TRUE(d.Click(IDCANCEL));
  }));
}

TEST_F(ChangeOrderDialog, OKOnAnOrderThatCannotChangeSendsNothing) {
  CComPtr<IZorOpenOrder> order = Place(Kind(10031, [](Order& o) { o.price = 0; }));
  ASSERT_TRUE(order);
  VARIANT_BOOL replaceable = VARIANT_TRUE;
  order->get_Replaceable(&replaceable);
  ASSERT_EQ(replaceable, VARIANT_FALSE);
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_FALSE(d.Visible(D::IDC_NOT_REPLACEABLE)) << "the editable layout until a write";
    EXPECT_TRUE(d.Click(IDOK));
    EXPECT_FALSE(d.Open());
  }));
  EXPECT_EQ(server.count("G"), 0u);
}

TEST_F(ChangeOrderDialog, TheOrderIsNotLockedWhileItsQuoteIsAskedFor) {
  std::string number;
  CComPtr<IZorOpenOrder> order = Place(Forex(), &number);
  ASSERT_TRUE(order);
  // While the dialog asks for the pair's quote, the queue thread fills the
  // order: it counts the fill under the order's lock (its events wait for the
  // dialog's thread, which is here).
  bool filled = false;
  live.duringSnapshot = [&] {
    if (!server.desk().fill(std::stoll(number), 10)) return;
    filled = zortest::WaitUntil([&] {
      LONG shares = 0;
      order->get_SharesFilled(&shares);
      return shares == 10;
    });
  };
  ASSERT_TRUE(Show(order, [&](Dialog& d) {
    EXPECT_TRUE(d.Until([&] { return d.Text(D::IDC_CURRENT) == OrderText(number, 10); })) << d.Text(D::IDC_CURRENT);
    EXPECT_TRUE(d.Click(IDCANCEL));
  }));
  EXPECT_TRUE(filled);
}

// --- The signed item data ------------------------------------------------------

TEST(ChangeOrderItemData, AnEmptyListKeepsTheValueAndCodesStaySigned) {
  ZorDialogTemplate resource{900, "Item data", 100, 40, {}};
  ZorControlTemplate list{};
  list.kind = ZorControlKind::ComboBox;
  list.id = 10;
  list.cx = 80, list.cy = 30;
  resource.controls.push_back(list);
  const HWND dialog = ZorCreateDialog(
      resource, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_TRUE(dialog);
  CWnd* wnd = CWnd::FromHandle(dialog);
  LONG value = 10031;
  CDataExchange reading(wnd, TRUE), writing(wnd, FALSE);
  DDX_qrxCBItemData(&reading, 10, value);
  EXPECT_EQ(value, 10031) << "an empty list";
  CQrxHoverCombo box;
  ASSERT_TRUE(box.SubclassDlgItem(10, wnd));
  box.AddString("Limit", 10030);
  box.AddString("Below", static_cast<DWORD_PTR>(static_cast<ULONG>(-5)));
  DDX_qrxCBItemData(&reading, 10, value);
  EXPECT_EQ(value, 10031) << "nothing selected";
  value = -5;
  DDX_qrxCBItemData(&writing, 10, value);
  EXPECT_EQ(box.GetCurSel(), 1);
  value = 0;
  DDX_qrxCBItemData(&reading, 10, value);
  EXPECT_EQ(value, -5);
  box.UnsubclassWindow();
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace changeordertest
