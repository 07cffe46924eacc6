// Event sinks and the multi-apartment connection point: subsets of dispatch
// ids, typed interface arguments, delivery across apartments, and advise /
// unadvise while events are fired from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include <zortest/event.h>
#include <zortest/fake_event_objects.h>
#include <zortest/fake_order_client.h>

#include "CHistSink.h"
#include "COrdersSink2.h"
#include "CPrefsSink2.h"
#include "CQuoteSink2.h"
#include "win/thread.h"
#include "win/window.h"

using zortest::CFakeOrderClient;
using zortest::FakeOpenOrder;

namespace {
// Bound in milliseconds for the waits of Owner and of the apartment tests below.
constexpr DWORD kBound = 10000;  // a hang fails the test instead of holding it

// Stands for the object behind a sink and records what reaches it. Its fields are atomic because a
// free-threaded sink calls the handlers on the firing threads while the test thread reads them.
struct Owner : OrderClientEvents {
  void OrderClient_OnConnect(LONG code) override {
    // Stored before Record(), so a thread woken by firstCall already finds the value of that
    // event.
    lastCode = code;
    Record();
  }
  void OrderClient_OnLogonSucceed() override { Record(); }
  void OrderClient_OnSubmit(IZorOpenOrder* order) override {
    // A borrowed pointer, kept without AddRef. The tests only compare its address, since the sink
    // gives back its own reference after the call.
    lastOrder = order;
    Record();
  }
  void OrderClient_OnExecute(IZorOpenOrder* order) override {
    lastOrder = order;
    Record();
  }
  void OrderClient_OnPositionUpdated(IZorPosition*) override { Record(); }
  void Record() {
    // The tests set unadvised only after DispEventUnadvise has returned, so whatever is counted
    // here came in too late.
    if (unadvised.load()) ++lateCalls;
    lastThread = GetCurrentThreadId();
    // The increment yields the new value, so of several threads calling at once exactly one sees 1
    // and signals.
    if (++calls == 1) SetEvent(firstCall);
  }
  // Waits (pumping in an apartment, at most kBound) until the first event arrived.
  bool WaitForFirstCall() {
    // An apartment sink's events arrive as calls to this very thread. A plain blocking wait would
    // hold them up and then time out, whereas this one dispatches them while it waits.
    DWORD index;
    return CoWaitForMultipleHandles(0, kBound, 1, &firstCall, &index) == S_OK;
  }
  // Manual reset, so the event stays signalled and a wait that begins after the first delivery
  // still succeeds.
  Owner() : firstCall(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  ~Owner() { CloseHandle(firstCall); }
  HANDLE firstCall;
  std::atomic<int> calls{0};
  std::atomic<int> lateCalls{0};
  std::atomic<bool> unadvised{false};
  std::atomic<DWORD> lastThread{0};
  // Starts at -1 so that a delivered code of 0 can be told from no delivery.
  std::atomic<LONG> lastCode{-1};
  std::atomic<IZorOpenOrder*> lastOrder{nullptr};
};
using Sink = COrdersSink2<Owner>;

// CreateInstance hands out an object with a reference count of zero. The AddRef makes the caller's
// one reference, which each test gives back with Release at its end. EXPECT is used because ASSERT
// cannot stand in a function that returns a value.
CComObject<CFakeOrderClient>* NewClient() {
  CComObject<CFakeOrderClient>* c = nullptr;
  EXPECT_EQ(CComObject<CFakeOrderClient>::CreateInstance(&c), S_OK);
  c->AddRef();
  return c;
}

// Invokes an event on a sink directly, as a connection point would.
HRESULT InvokeWith(IDispatch* sink, DISPID id, VARIANT* arg) {
  // With a null arg the count is 0 and the event goes out without arguments; otherwise exactly one
  // is passed. The caller keeps ownership of the variant.
  DISPPARAMS p{arg, nullptr, arg ? 1u : 0u, 0};
  return sink->Invoke(id, IID_NULL, 0x400, DISPATCH_METHOD, &p, nullptr, nullptr, nullptr);
}

// The variant borrows the pointer without an AddRef. VariantClear must not be called on it, as
// that would release a reference nobody took.
VARIANT DispatchArg(IDispatch* d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  return v;
}

using zortest::Event;
}  // namespace

TEST(SinkSubset, EventOutsideTheSubsetReturnsOkWithoutCallingTheOwner) {
  Owner owner;
  Sink sink(&owner, FALSE);
  // The test needs OnPositionUpdated to be one of these two ids and OnSubmit to be neither.
  LONG ids[] = {12, 13};
  sink.AddEvents(ids, 2);
  FakeOpenOrder* order = new FakeOpenOrder;
  VARIANT arg = DispatchArg(order);
  EXPECT_EQ(InvokeWith(&sink, DISPID_OrderClient_OnSubmit, &arg), S_OK);
  EXPECT_EQ(owner.calls.load(), 0) << "not advised: nothing is delivered";
  CComObject<CFakeOrderClient>* client = NewClient();
  ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);
  // The same call as before, now on an advised sink: the result is still S_OK, so a source sees no
  // error for an event the subset leaves out.
  EXPECT_EQ(InvokeWith(&sink, DISPID_OrderClient_OnSubmit, &arg), S_OK);
  EXPECT_EQ(owner.calls.load(), 0);
  // The argument is an order and not a position, which does no harm because Owner's handler
  // ignores it.
  EXPECT_EQ(InvokeWith(&sink, DISPID_OrderClient_OnPositionUpdated, &arg), S_OK);
  EXPECT_EQ(owner.calls.load(), 1);
  EXPECT_EQ(sink.DispEventUnadvise(client->GetUnknown()), S_OK);
  client->Release();
  order->Release();
}

TEST(SinkSubset, AddEventKeepsOneEntryPerIdAndIgnoresUnknownIds) {
  Owner owner;
  Sink sink(&owner, FALSE);
  LONG ids[] = {6, 10, 5};
  sink.AddEvents(ids, 3);
  // Id 10 is already there, so the list keeps three entries in the order they were added, 6, 10,
  // 5, and the closing row makes the size 4.
  sink.AddEvent(10);
  const auto& subset = sink.SubscribedEvents();
  ASSERT_EQ(subset.size(), 4u);
  EXPECT_EQ(subset[0].dispid, 6);
  EXPECT_EQ(subset[1].dispid, 10);
  EXPECT_EQ(subset[2].dispid, 5);
  EXPECT_EQ(subset[3].piid, nullptr) << "closed by a row of zeros";
  EXPECT_EQ(subset[3].dispid, 0);
  sink.AddEvent(23);  // OnAccountUnavailable has no entry in the map
  EXPECT_EQ(sink.SubscribedEvents().size(), 4u);
}

TEST(SinkArguments, TypedInterfaceArgumentAndOneThatDoesNotAnswer) {
  Owner owner;
  Sink sink(&owner, FALSE);
  CComObject<CFakeOrderClient>* client = NewClient();
  ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);

  FakeOpenOrder* order = new FakeOpenOrder;
  // The sink lives on this thread, so the handler has run by the time the call returns and the
  // counts can be read without waiting.
  client->FireObject(DISPID_OrderClient_OnSubmit, order);
  EXPECT_EQ(owner.calls.load(), 1);
  EXPECT_EQ(order->ownInterfaceQueries.load(), 1) << "the sink asked for IZorOpenOrder";
  EXPECT_EQ(owner.lastOrder.load(), static_cast<IZorOpenOrder*>(order));
  // One reference is the test's own from new. A count of 2 would mean that the variant or the
  // sink's query had kept one.
  EXPECT_EQ(order->refs.load(), 1u) << "the sink released what it obtained";

  FakeOpenOrder* stranger = new FakeOpenOrder;
  // Makes the fake refuse IZorOpenOrder, so the sink has only the IDispatch pointer to pass on.
  stranger->answersOwnInterface = false;
  client->FireObject(DISPID_OrderClient_OnExecute, stranger);
  EXPECT_EQ(owner.calls.load(), 2);
  // The owner got an IDispatch pointer typed as IZorOpenOrder*, so raw addresses are compared and
  // nothing is called through it. The static_cast picks the IDispatch base before the type is
  // dropped.
  EXPECT_EQ(reinterpret_cast<void*>(owner.lastOrder.load()), reinterpret_cast<void*>(static_cast<IDispatch*>(stranger)))
      << "passed on unchanged";

  client->FireLong(DISPID_OrderClient_OnConnect, 7);
  EXPECT_EQ(owner.lastCode.load(), 7);
  EXPECT_EQ(sink.DispEventUnadvise(client->GetUnknown()), S_OK);
  client->Release();
  order->Release();
  stranger->Release();
}

TEST(SinkArguments, OtherSinksForwardTheirEvents) {
  // One object owns all three sinks, which shows that each forwards to its own interface of the
  // owner.
  struct All : QuotesEvents, PrefsEvents, HistEvents {
    void Quotes_OnClose(LONG code) override { quoteClose = code; }
    void Prefs_OnBasketRenamed(BSTR from, BSTR to) override {
      renamed = ZorUtf8FromBstr(from) + ">" + ZorUtf8FromBstr(to);
    }
    void Hist_OnError(LONG id, IDispatch* hist, LONG err) override {
      histId = id;
      histObj = hist;
      histErr = err;
    }
    LONG quoteClose = 0, histId = 0, histErr = 0;
    IDispatch* histObj = nullptr;
    std::string renamed;
  } all;
  CQuoteSink2<All> quotes(&all, FALSE);
  CPrefsSink2<All> prefs(&all, FALSE);
  CHistSink<All> hist(&all, FALSE);
  // A sink that is not advised drops what reaches it.
  VARIANT code;
  VariantInit(&code);
  code.vt = VT_I4;
  code.lVal = 5;
  // S_OK although the 5 never arrives: quoteClose keeps its initial 0.
  EXPECT_EQ(InvokeWith(&quotes, DISPID_Quotes_OnClose, &code), S_OK);
  EXPECT_EQ(all.quoteClose, 0);

  // Each map row's handler forwards to the owner's handler of that event.
  const auto* q = CQuoteSink2<All>::_GetSinkMap();
  // A null piid marks the row that closes a map, so the quote map has rows 0 to 2 and the prefs
  // map below rows 0 to 12.
  EXPECT_EQ(q[1].dispid, 2);
  EXPECT_EQ(q[3].piid, nullptr);
  const auto* p = CPrefsSink2<All>::_GetSinkMap();
  EXPECT_EQ(p[6].dispid, 7);
  EXPECT_EQ(p[6].pInfo->nParams, 2);
  EXPECT_EQ(p[13].piid, nullptr);
  VARIANT args[2];
  VariantInit(&args[0]);
  VariantInit(&args[1]);
  args[0].vt = args[1].vt = VT_BSTR;
  args[1].bstrVal = SysAllocString(L"old");  // first argument, stored last
  args[0].bstrVal = SysAllocString(L"new");
  // Automation stores arguments last to first, while a row's handler takes pointers in declared
  // order. So args[1], "old", comes first and args[0], "new", second.
  VARIANTARG* ordered[2] = {&args[1], &args[0]};
  // Calling the row's function directly goes past Invoke and its check for an advised sink, so
  // prefs forwards here without ever being advised.
  p[6].pfn(&prefs, ordered, 2, nullptr);
  EXPECT_EQ(all.renamed, "old>new");
  const auto* h = CHistSink<All>::_GetSinkMap();
  VARIANT hargs[3];
  for (VARIANT& v : hargs) VariantInit(&v);
  hargs[0].vt = VT_I4;
  hargs[0].lVal = 19;
  hargs[1].vt = VT_DISPATCH;
  hargs[1].pdispVal = reinterpret_cast<IDispatch*>(&hist);
  hargs[2].vt = VT_I4;
  hargs[2].lVal = 42;
  // The same reversal with three arguments: id 42 from hargs[2], the object from hargs[1], error
  // 19 from hargs[0].
  VARIANTARG* hordered[3] = {&hargs[2], &hargs[1], &hargs[0]};
  h[1].pfn(&hist, hordered, 3, nullptr);
  EXPECT_EQ(all.histId, 42);
  EXPECT_EQ(all.histErr, 19);
  // The event declares three parameters, so a count of 2 is refused before the owner is called.
  EXPECT_EQ(h[1].pfn(&hist, hordered, 2, nullptr), DISP_E_BADPARAMCOUNT);
  // Frees the two strings. The variants in hargs own nothing, their object pointer being borrowed,
  // and are left as they are.
  VariantClear(&args[0]);
  VariantClear(&args[1]);
}

TEST(ConnectionPoint, AdviseAndUnadviseResults) {
  CComObject<CFakeOrderClient>* client = NewClient();
  CComPtr<IConnectionPoint> cp;
  CComPtr<IConnectionPointContainer> cpc;
  // The pointer starts out null, so writing to its p member lets it take over the reference the
  // query returns.
  ASSERT_EQ(client->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc.p)), S_OK);
  ASSERT_EQ(cpc->FindConnectionPoint(DIID__IZorOrderClientEvents, &cp.p), S_OK);
  CComPtr<IConnectionPoint> none;
  EXPECT_EQ(cpc->FindConnectionPoint(DIID_IZorPrefsEvents, &none.p), CONNECT_E_NOCONNECTION);
  IID iid{};
  EXPECT_EQ(cp->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, DIID__IZorOrderClientEvents);
  CComPtr<IConnectionPointContainer> back;
  EXPECT_EQ(cp->GetConnectionPointContainer(&back.p), S_OK);
  EXPECT_EQ(back.p, cpc.p);
  CComPtr<IUnknown> cpUnk;
  EXPECT_EQ(cp->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&cpUnk.p)), S_OK);
  EXPECT_EQ(static_cast<IUnknown*>(cpUnk.p), static_cast<IUnknown*>(cp.p)) << "the point answers for itself";

  // Starts at 1 so that the 0 found after the refused Advise is known to have been written by it.
  DWORD cookie = 1;
  EXPECT_EQ(cp->Advise(nullptr, &cookie), E_POINTER);
  FakeOpenOrder* notASink = new FakeOpenOrder;
  EXPECT_EQ(cp->Advise(notASink, &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  notASink->Release();
  EXPECT_EQ(cp->Unadvise(12345), CONNECT_E_NOCONNECTION);
  // Zero is what a refused Advise leaves in the cookie, so it must not name a connection either.
  EXPECT_EQ(cp->Unadvise(0), CONNECT_E_NOCONNECTION);

  Owner a, b;
  Sink sa(&a, FALSE), sb(&b, TRUE);
  ASSERT_EQ(sa.DispEventAdvise(client->GetUnknown()), S_OK);
  ASSERT_EQ(sb.DispEventAdvise(client->GetUnknown()), S_OK);
  CComPtr<IEnumConnections> en;
  ASSERT_EQ(cp->EnumConnections(&en.p), S_OK);
  CONNECTDATA cd[3];
  ULONG got = 0;
  // Three are asked for and two exist, so Next fills two entries and answers S_FALSE for the
  // shortfall.
  EXPECT_EQ(en->Next(3, cd, &got), S_FALSE);
  ASSERT_EQ(got, 2u);
  EXPECT_EQ(cd[0].dwCookie, sa.m_dwEventCookie);
  EXPECT_EQ(cd[1].dwCookie, sb.m_dwEventCookie);
  // Next gave a reference with each entry. They have to go back before the sinks are unadvised, or
  // the unadvise would wait for them.
  for (ULONG i = 0; i < got; ++i) cd[i].pUnk->Release();
  en.Release();  // it holds the sinks too, and unadvising waits for every holder
  EXPECT_EQ(sa.DispEventUnadvise(client->GetUnknown()), S_OK);
  EXPECT_EQ(sa.DispEventUnadvise(client->GetUnknown()), CONNECT_E_NOCONNECTION) << "a second unadvise";
  // An emptied slot is reused.
  Owner c;
  Sink sc(&c, FALSE);
  ASSERT_EQ(sc.DispEventAdvise(client->GetUnknown()), S_OK);
  // Connections() counts slots, emptied ones included. The first two sinks made two; sc took the
  // place sa had left, so the count is 2 and not 3.
  EXPECT_EQ(client->Connections(), 2);
  EXPECT_EQ(sb.DispEventUnadvise(client->GetUnknown()), S_OK);
  EXPECT_EQ(sc.DispEventUnadvise(client->GetUnknown()), S_OK);
  // The smart pointers let go here instead of at the end of the scope, so that the test's own
  // Release is the last one.
  cp.Release();
  cpc.Release();
  back.Release();
  cpUnk.Release();
  client->Release();
}

TEST(ConnectionPoint, NothingIsFiredAfterFinalReleaseHasBegun) {
  CComObject<CFakeOrderClient>* client = NewClient();
  Owner owner;
  Sink sink(&owner, TRUE);
  ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);
  client->FireLong(DISPID_OrderClient_OnConnect, 0);
  EXPECT_EQ(owner.calls.load(), 1);
  // Set by hand, so the object is still alive and the connected sink can show that nothing
  // arrives.
  client->finalReleased = true;
  client->FireLong(DISPID_OrderClient_OnConnect, 0);
  EXPECT_EQ(owner.calls.load(), 1);
  client->finalReleased = false;
  EXPECT_EQ(sink.DispEventUnadvise(client->GetUnknown()), S_OK);
  client->Release();
}

TEST(Apartments, ApartmentSinkRunsOnItsThreadOnlyWhilePumping) {
  CComObject<CFakeOrderClient>* client = NewClient();
  Owner owner;
  // Written by the dialog thread and read only after its join, so it needs no atomic.
  DWORD sinkThread = 0;
  Event advised, fired, stop;
  std::thread dialog([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    sinkThread = GetCurrentThreadId();
    Sink sink(&owner, FALSE);  // no free-threaded marshaler: reached through this apartment
    ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);
    advised.Set();
    // The worker's event waits in our queue until we pump.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, kBound, QS_ALLINPUT), WAIT_OBJECT_0);
    // The wait above has no handles, so WAIT_OBJECT_0 means that input came in. It reports the
    // input without dispatching it, hence still no call.
    EXPECT_EQ(owner.calls.load(), 0);
    DWORD index;
    // This wait dispatches the queued call. The worker sets fired only after its FireLong has
    // returned, so the handler has run once the wait ends.
    ASSERT_EQ(CoWaitForMultipleHandles(0, kBound, 1, &fired.h, &index), S_OK);
    EXPECT_EQ(sink.DispEventUnadvise(client->GetUnknown()), S_OK);
    owner.unadvised = true;
    CoUninitialize();
  });
  // The worker may fire only once the sink is connected, otherwise its single event would reach
  // nobody.
  ASSERT_TRUE(advised.Wait());
  std::thread worker([&] {
    client->FireLong(DISPID_OrderClient_OnConnect, 3);
    fired.Set();
  });
  worker.join();
  dialog.join();
  EXPECT_EQ(owner.calls.load(), 1);
  EXPECT_EQ(owner.lastThread.load(), sinkThread);
  EXPECT_EQ(owner.lateCalls.load(), 0);
  client->Release();
}

TEST(Apartments, FreeThreadedSinkRunsOnTheFiringThread) {
  CComObject<CFakeOrderClient>* client = NewClient();
  Owner owner;
  Event advised, done;
  std::thread host([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    Sink sink(&owner, TRUE);
    ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);
    advised.Set();
    // This thread blocks without dispatching, so a delivery routed through its apartment could not
    // run during the wait.
    EXPECT_TRUE(done.Wait());  // never pumps
    EXPECT_EQ(sink.DispEventUnadvise(client->GetUnknown()), S_OK);
    CoUninitialize();
  });
  ASSERT_TRUE(advised.Wait());
  DWORD firing = 0;
  std::thread worker([&] {
    firing = GetCurrentThreadId();
    client->FireLong(DISPID_OrderClient_OnConnect, 1);
  });
  // The host is still blocked when this join returns, which shows that the call did not need the
  // host's thread.
  worker.join();
  EXPECT_EQ(owner.calls.load(), 1);
  EXPECT_EQ(owner.lastThread.load(), firing);
  // Set only after the delivery is over, since the host then unadvises and destroys the sink.
  done.Set();
  host.join();
  client->Release();
}

TEST(Apartments, SinkMayUnadviseFromItsOwnHandler) {
  struct SelfRemoving : OrderClientEvents {
    void OrderClient_OnLogonSucceed() override {
      ++calls;
      // Unadvising waits for calls still running in the sink. Made from inside such a call it must
      // not wait for that one, or the thread would wait for itself.
      EXPECT_EQ(sink->DispEventUnadvise(source), S_OK);
    }
    COrdersSink2<SelfRemoving>* sink = nullptr;
    // Borrowed: the client outlives the sink, so no reference is held.
    IUnknown* source = nullptr;
    int calls = 0;
  } owner;
  CComObject<CFakeOrderClient>* client = NewClient();
  COrdersSink2<SelfRemoving> sink(&owner, TRUE);
  owner.sink = &sink;
  owner.source = client->GetUnknown();
  ASSERT_EQ(sink.DispEventAdvise(client->GetUnknown()), S_OK);
  VARIANT none;
  VariantInit(&none);
  client->Fire(DISPID_OrderClient_OnLogonSucceed, none);
  client->Fire(DISPID_OrderClient_OnLogonSucceed, none);
  EXPECT_EQ(owner.calls, 1);
  EXPECT_EQ(client->Connections(), 1) << "its slot stays, emptied";
  client->Release();
}

// Several threads fire while others advise, unadvise and destroy sinks, in
// the sinks' own apartments and free-threaded. A sink is never called after
// its unadvise returned (it is destroyed right then: the sanitizers would
// see a call on it), and no lock is held while a sink runs (no deadlock).
TEST(Apartments, AdviseAndUnadviseWhileFiringFromSeveralThreads) {
  CComObject<CFakeOrderClient>* client = NewClient();
  std::atomic<bool> stop{false};
  std::atomic<int> late{0};
  std::atomic<int> delivered{0};
  FakeOpenOrder* order = new FakeOpenOrder;
  std::vector<std::thread> firers;
  for (int f = 0; f < 3; ++f)
    firers.emplace_back([&] {
      while (!stop.load()) {
        client->FireObject(DISPID_OrderClient_OnSubmit, order);
        client->FireLong(DISPID_OrderClient_OnConnect, 0);
      }
    });
  std::vector<std::thread> subscribers;
  for (int s = 0; s < 4; ++s)
    subscribers.emplace_back([&, s] {
      // Subscribers 0 and 2 get apartments of their own, 1 and 3 join the multithreaded one.
      bool apartment = s % 2 == 0;
      ASSERT_EQ(CoInitializeEx(nullptr, apartment ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED), S_OK);
      for (int round = 0; round < 40; ++round) {
        // The sink calls into the owner, so the owner is made first and outlives it: sink.reset()
        // runs below while the owner is still there.
        auto owner = std::make_unique<Owner>();
        // Apartment subscribers alternate: even rounds pass FALSE and get events through their
        // apartment, odd rounds pass TRUE and get them on the firing threads. The multithreaded
        // ones pass TRUE in every round.
        auto sink = std::make_unique<Sink>(owner.get(), apartment ? (round % 2) : TRUE);
        ASSERT_EQ(sink->DispEventAdvise(client->GetUnknown()), S_OK);
        // Let events through until this sink saw one.
        ASSERT_TRUE(owner->WaitForFirstCall());
        ASSERT_EQ(sink->DispEventUnadvise(client->GetUnknown()), S_OK);
        owner->unadvised = true;
        delivered += owner->calls.load();
        sink.reset();
        late += owner->lateCalls.load();
      }
      CoUninitialize();
    });
  // The subscribers end first because each round waits for an event. If the firers stopped
  // earlier, WaitForFirstCall would time out.
  for (auto& t : subscribers) t.join();
  stop = true;
  for (auto& t : firers) t.join();
  EXPECT_EQ(late.load(), 0);
  // Each of the 4 subscribers sees at least one event in each of its 40 rounds, so at least 160 in
  // all.
  EXPECT_GE(delivered.load(), 4 * 40);
  // Only after the firers are joined, since they pass the order on until they end.
  order->Release();
  client->Release();
}

namespace {
// What a delivery saw of the object that owns its sink; outlives that object.
struct Seen {
  Event inside, releasing;
  std::atomic<bool> ownerWhole{false};
  std::atomic<bool> callEnded{false};
  std::atomic<bool> unadviseWaited{false};
};

// Declared ahead because the sink's type names its owner and the owner holds a pointer to the
// sink.
class SinkOwner;
class OwnerSink final : public COrdersSink2<SinkOwner> {
 public:
  using COrdersSink2<SinkOwner>::COrdersSink2;
};

// A COM object that owns a free-threaded sink on an order client and
// unadvises it in its final release, as the session manager does.
class SinkOwner : public IUnknown, public OrderClientEvents, public CComObjectRootEx<CComMultiThreadModel> {
 public:
  BEGIN_COM_MAP(SinkOwner)
  COM_INTERFACE_ENTRY_IID(IID_IUnknown, IUnknown)
  END_COM_MAP()

  void FinalRelease() {
    // Must come before the unadvise: the handler waits for this signal, and the unadvise waits for
    // the handler.
    seen->releasing.Set();
    EXPECT_EQ(sink->DispEventUnadvise(source), S_OK);
    // Read as soon as the unadvise is back. It is true only if the handler had reached its last
    // line by then.
    seen->unadviseWaited = seen->callEnded.load();
    // No delivery can still be in the sink once the unadvise has returned, so it may go.
    delete sink;
  }
  // Held inside the call until the final release has begun on another thread.
  void OrderClient_OnLogonSucceed() override {
    seen->inside.Set();
    EXPECT_TRUE(seen->releasing.Wait());
    // Once the destructor of CComObject<SinkOwner> had ended, the dynamic type would be SinkOwner
    // and the comparison would fail.
    seen->ownerWhole = typeid(*this) == typeid(CComObject<SinkOwner>);
    seen->callEnded = true;
  }

  // Owned, and deleted in FinalRelease; the two pointers after it are borrowed from the test.
  OwnerSink* sink = nullptr;
  IUnknown* source = nullptr;
  Seen* seen = nullptr;
};
}  // namespace

// The last Release runs on one thread while a delivery is inside the owner's
// handler on another: final release starts while the object is still whole,
// so the delivery meets the whole object, and the unadvise in the final
// release returns only once that call has ended.
TEST(Apartments, DeliveryInsideAHandlerMeetsTheWholeOwnerWhileItsFinalReleaseRuns) {
  CComObject<CFakeOrderClient>* client = NewClient();
  Seen seen;
  CComObject<SinkOwner>* owner = nullptr;
  ASSERT_EQ(CComObject<SinkOwner>::CreateInstance(&owner), S_OK);
  owner->AddRef();
  // The handler and the final release use these fields, so they are filled in before the sink is
  // advised.
  owner->seen = &seen;
  owner->source = client->GetUnknown();
  owner->sink = new OwnerSink(owner, TRUE);
  ASSERT_EQ(owner->sink->DispEventAdvise(client->GetUnknown()), S_OK);
  std::thread firing([&] {
    VARIANT none;
    VariantInit(&none);
    client->Fire(DISPID_OrderClient_OnLogonSucceed, none);
  });
  // Lets the last reference go only when the delivery is known to be inside the handler.
  ASSERT_TRUE(seen.inside.Wait());
  // Runs FinalRelease on this thread and so blocks until the handler has ended. From here on only
  // seen may be read, not the owner.
  owner->Release();  // the last reference
  firing.join();
  EXPECT_TRUE(seen.ownerWhole.load()) << "the handler ran on an object already being destroyed";
  EXPECT_TRUE(seen.unadviseWaited.load()) << "unadvising returned while the call was still running";
  client->Release();
}
