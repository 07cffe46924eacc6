// The order client's events as zorhost prints them: one line per event of
// the interface, the event's name first, an account's or a position's values
// read through its interfaces, whether or not another object is there, and
// from the firing thread of the order module to the pumping host thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

#include <zortest/comma_locale.h>
#include <zortest/event.h>
#include <zortest/fake_event_objects.h>
#include <zortest/fake_order_client.h>
#include <zortest/stdout_capture.h>
#include <zortest/temp_dir.h>

#include "../OrderEventPrinter.h"
#include "com/bstr.h"
#include "com/objbase.h"

namespace zortest {
namespace {

// An account that gives the values zorhost shows.
class ValuedAccount : public InterfaceStub<IZorAccount> {
 public:
  // The key is kept as a pointer and not copied, so the text has to outlive the account; the tests
  // pass literals.
  ValuedAccount(const char* key, enumAcctState state, double cash, double equity, double excess)
      : InterfaceStub(FakeLife::kOwnedByTest, {IID_IDispatch, ZorIIDOf<IZorAccount>()}),
        key_(key), state_(state), cash_(cash), equity_(equity), excess_(excess) {}
  HRESULT get_SemiDelimited(BSTR* key) override { return Text(key_, key); }
  HRESULT get_State(enumAcctState* state) override { return Put(state_, state); }
  HRESULT get_MorningCash(double* value) override { return Put(cash_, value); }
  HRESULT get_CurrentEquity(double* value) override { return Put(equity_, value); }
  HRESULT get_CurrentExcess(double* value) override { return Put(excess_, value); }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  // Makes a new BSTR on each call, which the caller has to free. The position, order and history
  // fakes below use it as well.
  static HRESULT Text(const char* text, BSTR* out) {
    *out = ZorBstrFromUtf8(text);
    return S_OK;
  }
  // T is deduced from both arguments, so the stored member and the out pointer must have exactly
  // the same type; a mismatch does not compile.
  template <class T>
  static HRESULT Put(T value, T* out) {
    *out = value;
    return S_OK;
  }

 private:
  const char* key_;
  enumAcctState state_;
  double cash_, equity_, excess_;
};

// A position that gives the values zorhost shows, its average price through
// the private interface when it has one.
class ValuedPosition : public InterfaceStub<IZorPosition>, public IZorPositionPriv {
 public:
  // An empty price makes a position without the private interface, which is printed as price=?.
  ValuedPosition(IZorAccount* account, const char* symbol, LONG quantity, std::optional<double> price)
      : InterfaceStub(FakeLife::kOwnedByTest, {IID_IDispatch, ZorIIDOf<IZorPosition>()}),
        account_(account), symbol_(symbol), quantity_(quantity), price_(price) {}
  // The private interface is a second base that the stub's list of ids does not cover, so it is
  // answered here, and just when there is a price. Everything else goes to the stub.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid != ZorIIDOf<IZorPositionPriv>() || !price_) return InterfaceStub::QueryInterface(riid, ppv);
    *ppv = static_cast<IZorPositionPriv*>(this);
    // The caller gets its own reference, counted in the same place as those taken through the
    // stub.
    AddRef();
    return S_OK;
  }
  // Both bases bring in the IUnknown methods. These overrides lead both to the stub's one count,
  // so refs in the tests also covers references taken through the private interface.
  ULONG AddRef() override { return InterfaceStub::AddRef(); }
  ULONG Release() override { return InterfaceStub::Release(); }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  // A position without an account still answers S_OK, with a null pointer, which is printed as
  // account=none. A non-null account gets a reference that the caller must release.
  HRESULT get_Account(IZorAccount** account) override {
    if ((*account = account_)) account_->AddRef();
    return S_OK;
  }
  HRESULT get_Symbol(BSTR* symbol) override { return ValuedAccount::Text(symbol_, symbol); }
  HRESULT get_AggregatePosition(LONG* quantity) override { return ValuedAccount::Put(quantity_, quantity); }
  // The optional is read without a test: this interface is reached through QueryInterface, which
  // refuses it when there is no price.
  HRESULT get_AveragePrice2(double* price) override { return ValuedAccount::Put(*price_, price); }

  // This interface is inherited directly and not through InterfaceStub, so its other members need
  // bodies here. None of them supplies a value that the expected lines show.
  HRESULT get_AllocPosition(LONG*) override { return E_NOTIMPL; }
  HRESULT get_Type(enumPositionType*) override { return E_NOTIMPL; }
  HRESULT get_NumLegs(LONG*) override { return E_NOTIMPL; }
  HRESULT get_Description(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_OptionStrategyCode(enumOptionStrategyCode*) override { return E_NOTIMPL; }
  HRESULT get_Underlier(BSTR*) override { return E_NOTIMPL; }

 private:
  // No reference is held, so the account must outlive the position; the tests declare it first.
  IZorAccount* account_;
  const char* symbol_;
  LONG quantity_;
  std::optional<double> price_;
};

// An open order that gives the values zorhost shows; without an account it
// answers E_FAIL, as the order module's orders do.
class ValuedOrder : public InterfaceStub<IZorOpenOrder> {
 public:
  // The side is a plain code such as 10000 and is not checked, so a test can pass 0 as well.
  ValuedOrder(IZorAccount* account, const char* symbol, LONG side, LONG quantity, LONG filled, double price)
      : InterfaceStub(FakeLife::kOwnedByTest, {IID_IDispatch, ZorIIDOf<IZorOpenOrder>()}),
        account_(account), symbol_(symbol), side_(side), quantity_(quantity), filled_(filled), price_(price) {}
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT get_Account(IZorAccount** account) override {
    // The out pointer is set to null before the failure is returned. The printer shows this as
    // account=none, unlike an order that can say nothing, which shows account=?.
    if (!(*account = account_)) return E_FAIL;
    account_->AddRef();
    return S_OK;
  }
  HRESULT get_Symbol(BSTR* symbol) override { return ValuedAccount::Text(symbol_, symbol); }
  HRESULT get_BuySell(LONG* side) override { return ValuedAccount::Put(side_, side); }
  HRESULT get_Quantity(LONG* quantity) override { return ValuedAccount::Put(quantity_, quantity); }
  HRESULT get_SharesFilled(LONG* filled) override { return ValuedAccount::Put(filled_, filled); }
  HRESULT get_Price(double* price) override { return ValuedAccount::Put(price_, price); }
  // Every order gives the same number, which is why the expected order lines that show values end
  // in order="7".
  HRESULT get_OrderNumber(BSTR* number) override { return ValuedAccount::Text("7", number); }

 private:
  IZorAccount* account_;
  const char* symbol_;
  LONG side_, quantity_, filled_;
  double price_;
};

// A history record that gives the values zorhost shows.
class ValuedHistory : public InterfaceStub<IZorOrderHistory> {
 public:
  // The event is free text and may hold quotes or a line break, which one of the tests uses.
  ValuedHistory(const char* event, IZorAccount* account, const char* symbol, LONG quantity, double price)
      : InterfaceStub(FakeLife::kOwnedByTest, {IID_IDispatch, ZorIIDOf<IZorOrderHistory>()}),
        event_(event), account_(account), symbol_(symbol), quantity_(quantity), price_(price) {}
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT get_Event(BSTR* event) override { return ValuedAccount::Text(event_, event); }
  // A missing account is answered with S_OK and null here, where ValuedOrder fails; both are
  // printed as account=none.
  HRESULT get_Account(IZorAccount** account) override {
    if ((*account = account_)) account_->AddRef();
    return S_OK;
  }
  HRESULT get_Symbol(BSTR* symbol) override { return ValuedAccount::Text(symbol_, symbol); }
  HRESULT get_Quantity(LONG* quantity) override { return ValuedAccount::Put(quantity_, quantity); }
  HRESULT get_Price(double* price) override { return ValuedAccount::Put(price_, price); }

 private:
  const char* event_;
  IZorAccount* account_;
  const char* symbol_;
  LONG quantity_;
  double price_;
};

// The host's side: a single-threaded apartment with the printer advised on
// a fake order client.
class OrderEventLines : public ::testing::Test {
 protected:
  void SetUp() override {
    // Just S_OK will do: S_FALSE would mean that an earlier test left the thread's apartment open.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_EQ(CComObject<CFakeOrderClient>::CreateInstance(&client), S_OK);
    // The object starts with a count of zero, so this reference is needed before the client is
    // handed to the printer.
    client->AddRef();
    // From here on the events fired by the client reach the printer, which writes them to standard
    // output.
    ASSERT_EQ(printer.DispEventAdvise(client->GetUnknown()), S_OK);
  }
  void TearDown() override {
    // TearDown also runs after a fatal failure in SetUp, when there may be no client yet.
    if (client) {
      // The printer is a member and outlives this function, so its connection has to be ended
      // while the client and the apartment still exist.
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
  ValuedHistory record("Live", nullptr, "IBM", 300, 10.25);
  IDispatch* history = &record;
  ValuedAccount account("DEMO;01;C100;A1001", asLoaded, 100000, 100042.5, 50000);
  ValuedPosition position(&account, "XYZ", 150, 41.08);
  ValuedOrder valued(&account, "IBM", 10000, 300, 100, 10.25);
  IDispatch* order = &valued;
  // The texts are written out once because the same object is fired through several events; the
  // values after the event's name must not depend on which event it was.
  const std::string orderText =
      R"(account="DEMO;01;C100;A1001" symbol="IBM" side=10000 quantity=300 filled=100 price=10.25 order="7")";
  const std::string accountText = R"(account="DEMO;01;C100;A1001" state=asLoaded cash=100000 equity=100042.5 excess=50000)";
  const std::string positionText = R"(account="DEMO;01;C100;A1001" symbol="XYZ" quantity=150 price=41.08)";
  struct Row {
    DISPID id;
    IDispatch* object;  // for an event with an object
    std::string line;
  };
  // The rows are fired in this order and the output is compared in the same order. The last four
  // give a null object for each kind, and each kind has its own word: order, account, history or
  // position.
  const std::vector<Row> rows{
      {DISPID_OrderClient_OnSubmit, order, "OnSubmit client=orders " + orderText},
      {DISPID_OrderClient_OnAcknowledge, order, "OnAcknowledge client=orders " + orderText},
      {DISPID_OrderClient_OnExecute, order, "OnExecute client=orders " + orderText},
      {DISPID_OrderClient_OnRemove, order, "OnRemove client=orders " + orderText},
      {DISPID_OrderClient_OnHistoryAdded, history,
       R"(OnHistoryAdded client=orders event="Live" account=none symbol="IBM" quantity=300 price=10.25)"},
      {DISPID_OrderClient_OnPositionAdded, &position, "OnPositionAdded client=orders " + positionText},
      {DISPID_OrderClient_OnPositionUpdated, &position, "OnPositionUpdated client=orders " + positionText},
      {DISPID_OrderClient_OnBalanceUpdate, &account, "OnBalanceUpdate client=orders " + accountText},
      {DISPID_OrderClient_OnDefaultAccountChanged, &account, "OnDefaultAccountChanged client=orders " + accountText},
      {DISPID_OrderClient_OnAccountLoading, &account, "OnAccountLoading client=orders " + accountText},
      {DISPID_OrderClient_OnAccountLoaded, &account, "OnAccountLoaded client=orders " + accountText},
      {DISPID_OrderClient_OnCancelPlaced, order, "OnCancelPlaced client=orders " + orderText},
      {DISPID_OrderClient_OnReplacePlaced, order, "OnReplacePlaced client=orders " + orderText},
      {DISPID_OrderClient_OnReplaceRejected, order, "OnReplaceRejected client=orders " + orderText},
      {DISPID_OrderClient_OnCancelRejected, order, "OnCancelRejected client=orders " + orderText},
      {DISPID_OrderClient_OnAccountUnavailable, &account, "OnAccountUnavailable client=orders " + accountText},
      {DISPID_OrderClient_OnExecute, nullptr, "OnExecute client=orders order=none"},
      {DISPID_OrderClient_OnAccountLoaded, nullptr, "OnAccountLoaded client=orders account=none"},
      {DISPID_OrderClient_OnHistoryAdded, nullptr, "OnHistoryAdded client=orders history=none"},
      {DISPID_OrderClient_OnPositionUpdated, nullptr, "OnPositionUpdated client=orders position=none"},
  };
  // The three events without an object are fired before the rows, so their lines come first. The
  // code of OnClose, 7, shows that the value is passed on and not a fixed 0.
  std::vector<std::string> expected{"OnConnect client=orders code=0", "OnClose client=orders code=7",
                                    "OnLogonSucceed client=orders"};
  // The capture has to begin before the first event is fired, or its line would be missing.
  StdoutCapture capture(dir / "stdout");
  client->FireLong(DISPID_OrderClient_OnConnect, 0);
  client->FireLong(DISPID_OrderClient_OnClose, 7);
  client->Fire(DISPID_OrderClient_OnLogonSucceed, VARIANT{});
  for (const Row& row : rows) {
    client->FireObject(row.id, row.object);
    expected.push_back(row.line);
  }
  // Comparing the whole list also catches an extra line, a line printed twice and a changed order.
  EXPECT_EQ(capture.Lines(), expected);

  // Every event of the interface is among them.
  for (size_t i = 0; i < kDispIZorOrderClientEvents.count; ++i) {
    std::string name = ZorUtf8FromWide(kDispIZorOrderClientEvents.members[i].name);
    bool seen = false;
    // rfind from position 0 tests for the start of the line. The space after the name stops a
    // short name from matching a longer one that begins with it.
    for (const std::string& line : expected) seen = seen || line.rfind(name + " ", 0) == 0;
    EXPECT_TRUE(seen) << name;
  }
  // The lines hold no reference.
  EXPECT_EQ(account.refs, 0u);
  EXPECT_EQ(position.refs, 0u);
  EXPECT_EQ(valued.refs, 0u);
  EXPECT_EQ(record.refs, 0u);
}

// What each line shows of its account or position: every state by name,
// numbers in plain decimals, texts quoted, and what the object cannot say.
TEST_F(OrderEventLines, AccountsAndPositionsShowTheirValues) {
  ValuedAccount loading("B;BR;C;A", asLoading, 25000000, -0.5, 0);
  // 1e-7 has to be printed as 0.0000001, so neither an exponent nor a fixed six decimals would
  // pass.
  ValuedAccount unloaded("B;BR;C;2", asUnloaded, 0.1, 1e-7, 1234.5678);
  ValuedAccount reloading("B;BR;C;3", asReloading, 0, 0, 0);
  ValuedAccount unavailable("B;BR;C;4", asUnavailable, 0, 0, 0);
  // 9 is not one of the named states, so the line falls back to the number: state=9.
  ValuedAccount unknownState("B;BR;C;5", static_cast<enumAcctState>(9), 0, 0, 0);
  // The quotes and the backslash inside the key have to be escaped, or the end of the value could
  // not be told.
  ValuedAccount quoted(R"(B;"x\y")", asLoaded, 0, 0, 0);
  // This fake and the next are on the heap and are released at the end of the test, unlike the
  // valued ones, which are locals.
  auto* silent = new FakeAccount;  // gives nothing
  auto* stranger = new FakeAccount;  // not an account at all
  // With this the object refuses its own interface, so the printer can say just that something was
  // there: account=present.
  stranger->answersOwnInterface = false;
  ValuedPosition side(&loading, "XYZ (B)", -200, 11.75);
  // No account and a price both appear on one line: a missing account must not stop the values
  // after it.
  ValuedPosition orphan(nullptr, "EUR/USD", 100000, 1.0842);
  ValuedPosition plain(&loading, "QRS", 0, std::nullopt);  // no private face
  auto* strangePosition = new FakePosition;
  strangePosition->answersOwnInterface = false;
  const DISPID kBalance = DISPID_OrderClient_OnBalanceUpdate, kAdded = DISPID_OrderClient_OnPositionAdded;
  // The two positions of the table's lower half with "XYZ (B)" in mind need the longer raw string
  // mark: the text itself holds a bracket followed by a quote, which would end a plain raw string
  // early.
  const std::vector<std::tuple<DISPID, IDispatch*, std::string>> rows{
      {kBalance, &loading, R"(account="B;BR;C;A" state=asLoading cash=25000000 equity=-0.5 excess=0)"},
      {kBalance, &unloaded, R"(account="B;BR;C;2" state=asUnloaded cash=0.1 equity=0.0000001 excess=1234.5678)"},
      {kBalance, &reloading, R"(account="B;BR;C;3" state=asReloading cash=0 equity=0 excess=0)"},
      {kBalance, &unavailable, R"(account="B;BR;C;4" state=asUnavailable cash=0 equity=0 excess=0)"},
      {kBalance, &unknownState, R"(account="B;BR;C;5" state=9 cash=0 equity=0 excess=0)"},
      {kBalance, &quoted, R"(account="B;\"x\\y\"" state=asLoaded cash=0 equity=0 excess=0)"},
      {kBalance, silent, "account=? state=? cash=? equity=? excess=?"},
      {kBalance, stranger, "account=present"},
      {kAdded, &side, R"~(account="B;BR;C;A" symbol="XYZ (B)" quantity=-200 price=11.75)~"},
      {kAdded, &orphan, R"(account=none symbol="EUR/USD" quantity=100000 price=1.0842)"},
      {kAdded, &plain, R"(account="B;BR;C;A" symbol="QRS" quantity=0 price=?)"},
      {kAdded, strangePosition, "position=present"},
  };
  std::vector<std::string> expected;
  StdoutCapture capture(dir / "stdout");
  for (const auto& [id, object, text] : rows) {
    client->FireObject(id, object);
    // The table uses two events, so anything other than kAdded is the balance event; a third kind
    // of row would need its own name here.
    expected.push_back(std::string(id == kAdded ? "OnPositionAdded" : "OnBalanceUpdate") + " client=orders " + text);
  }
  EXPECT_EQ(capture.Lines(), expected);
  // Gives up the references that new left with the test. The list's type is spelled out because
  // the three pointers have different types.
  for (IDispatch* object : std::initializer_list<IDispatch*>{silent, stranger, strangePosition}) object->Release();
}

// What each line shows of its open order or history record: every side code
// as it is, the filled quantity beside the ordered one, the record's event
// text, prices in plain decimals whatever the locale, an object without
// account, and what the object cannot say.
TEST_F(OrderEventLines, OpenOrdersAndHistoryRecordsShowTheirValues) {
  // The locale writes a decimal comma and stays active for the whole test, so a price formatted
  // through it would show as 10,5 where 10.5 is expected.
  CommaLocale comma;
  // Without the comma locale the test would pass whatever the printer does, so it stops here
  // instead.
  ASSERT_TRUE(comma.Active()) << "localedef could not build " << CommaLocale::kName;
  ValuedAccount account("B;BR;C;A", asLoaded, 0, 0, 0);
  ValuedOrder buy(&account, "IBM", 10000, 100, 0, 10.5);
  // Half filled: 250 ordered and 125 filled have to appear apart. The price 0.0001 must stay in
  // plain decimals.
  ValuedOrder sell(&account, "MSFT", 10001, 250, 125, 0.0001);
  // The large price must appear as 25000000, with neither an exponent nor grouping of the digits.
  ValuedOrder shortSell(&account, "XYZ (B)", 10002, 1000000, 999999, 25000000);
  ValuedOrder market(&account, "EUR/USD", 10000, 100000, 100000, 0);
  // The account getter fails, yet the rest of the line has to be there. The symbol ends in a quote
  // and a backslash, and the printed text escapes both.
  ValuedOrder accountless(nullptr, R"(Q"\)", 0, 0, 0, -1.5);
  auto* silent = new FakeOpenOrder;  // gives nothing
  auto* stranger = new FakeOpenOrder;  // not an open order at all
  stranger->answersOwnInterface = false;
  ValuedHistory executed("Executed", &account, "IBM", 40, 10.125);
  ValuedHistory cancelled("Cancelled", nullptr, "EUR/USD", 100000, 1.0842);
  // A record need not be about a trade: the quantity is 0 and the price is negative, and both are
  // shown as they are.
  ValuedHistory adjusted("Balance Adjustment", &account, "BALADJ", 0, -2500.75);
  // The raw string runs over the line end, so the event text holds a real line break. It has to be
  // printed as a space, since an event takes exactly one line; the quotes are escaped.
  ValuedHistory hostile(R"(Rejected: "bad"
line)", &account, "QRS", 1, 0);
  auto* silentRecord = new FakeOrderHistory;
  auto* strangeRecord = new FakeOrderHistory;
  strangeRecord->answersOwnInterface = false;
  const DISPID kHistory = DISPID_OrderClient_OnHistoryAdded;
  // The order rows are spread over different events, as the values must not depend on the event.
  // For both kinds there is an object that gives nothing, shown with question marks, and one that
  // refuses its interface, shown as present.
  const std::vector<std::tuple<DISPID, IDispatch*, std::string>> rows{
      {DISPID_OrderClient_OnSubmit, &buy,
       R"(account="B;BR;C;A" symbol="IBM" side=10000 quantity=100 filled=0 price=10.5 order="7")"},
      {DISPID_OrderClient_OnExecute, &sell,
       R"(account="B;BR;C;A" symbol="MSFT" side=10001 quantity=250 filled=125 price=0.0001 order="7")"},
      {DISPID_OrderClient_OnAcknowledge, &shortSell,
       R"~(account="B;BR;C;A" symbol="XYZ (B)" side=10002 quantity=1000000 filled=999999 price=25000000 order="7")~"},
      {DISPID_OrderClient_OnRemove, &market,
       R"(account="B;BR;C;A" symbol="EUR/USD" side=10000 quantity=100000 filled=100000 price=0 order="7")"},
      {DISPID_OrderClient_OnCancelRejected, &accountless,
       R"(account=none symbol="Q\"\\" side=0 quantity=0 filled=0 price=-1.5 order="7")"},
      {DISPID_OrderClient_OnReplacePlaced, silent, "account=? symbol=? side=? quantity=? filled=? price=? order=?"},
      {DISPID_OrderClient_OnCancelPlaced, stranger, "order=present"},
      {kHistory, &executed, R"(event="Executed" account="B;BR;C;A" symbol="IBM" quantity=40 price=10.125)"},
      {kHistory, &cancelled, R"(event="Cancelled" account=none symbol="EUR/USD" quantity=100000 price=1.0842)"},
      {kHistory, &adjusted,
       R"(event="Balance Adjustment" account="B;BR;C;A" symbol="BALADJ" quantity=0 price=-2500.75)"},
      {kHistory, &hostile, R"(event="Rejected: \"bad\" line" account="B;BR;C;A" symbol="QRS" quantity=1 price=0)"},
      {kHistory, silentRecord, "event=? account=? symbol=? quantity=? price=?"},
      {kHistory, strangeRecord, "history=present"},
  };
  std::vector<std::string> expected;
  StdoutCapture capture(dir / "stdout");
  for (const auto& [id, object, text] : rows) {
    client->FireObject(id, object);
    // The expected name is looked up by id in the interface's table, so the rows do not have to
    // repeat it.
    const ZorDispMember& event = kDispIZorOrderClientEvents.members[ZorDispIndex(kDispIZorOrderClientEvents, id)];
    expected.push_back(ZorUtf8FromWide(event.name) + " client=orders " + text);
  }
  EXPECT_EQ(capture.Lines(), expected);
  for (IDispatch* object : std::initializer_list<IDispatch*>{silent, stranger, silentRecord, strangeRecord})
    object->Release();
  // The account is handed out by several orders and records, and each of those references must
  // have been released.
  EXPECT_EQ(account.refs, 0u);
}

TEST_F(OrderEventLines, EventsFiredOnAnotherThreadArriveWhileTheHostPumps) {
  StdoutCapture capture(dir / "stdout");
  Event fired;
  // The events are fired from a thread other than the one that advised the printer, so they have
  // to cross into the host's apartment.
  std::thread queue([&] {
    client->FireLong(DISPID_OrderClient_OnConnect, 0);
    client->Fire(DISPID_OrderClient_OnLogonSucceed, VARIANT{});
    // Set after the last event, so that the wait below does not end before both have been fired.
    fired.Set();
  });
  DWORD index = 0;
  // In a single-threaded apartment this wait also lets in calls from other threads. A plain
  // blocking wait would not, and the printer's calls could not reach this thread. The time limit
  // turns an event that never arrives into a failed check.
  EXPECT_EQ(CoWaitForMultipleHandles(0, Event::kBound, 1, &fired.h, &index), S_OK);
  // The thread uses locals of this test by reference, so it has to end before they go out of
  // scope.
  queue.join();
  // Both lines must be there in the order of firing: the change of thread may neither lose nor
  // reorder them.
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"OnConnect client=orders code=0", "OnLogonSucceed client=orders"}));
}

}  // namespace
}  // namespace zortest
