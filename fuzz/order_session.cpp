/*
 * Builds an order client that works without its own threads or windows, then replays a fixed logon
 * through the same two entry points the fuzzers use. FromServer and Internal both parse a text,
 * dispatch it to the client and end in Drain, so no follow-up message is left queued when they
 * return. The queues belong to the process-wide theApp, not to the session, so the destructor
 * empties them before the next session starts.
 */
#include "order_session.h"

#include <cstdlib>
#include <fstream>

#include "CDataClient.h"
#include "CZorAccountJournal.h"
#include "CZorOrdersApp.h"
#include "TradingState.h"
#include "com/atlbstr.h"
#include "fuzz_process.h"

namespace orderfuzz {
namespace {

class NoLoadingWindow final : public ILoadingWindow {
 public:
  void Show(const char*, int32_t) override {}
  void ShowWithProgress(const char*, int32_t, int32_t, int32_t, int32_t) override {}
  void Hide() override {}
  void UpdateProgress(int32_t) override {}
};

class NoAlerts final : public ISessionAlerts {
 public:
  void AddAlert(const std::string&, LONG, LONG) override {}
};

// Stateless, and handed to each client as plain pointers, so one of each with static lifetime
// serves every session.
NoLoadingWindow g_loading;
NoAlerts g_alerts;

// Every property without arguments of the object, through its dispatch
// interface; the values go unread.
template <class I>
void ReadProperties(I* object) {
  // The interface's member table drives the loop. A getter that takes arguments is skipped, since
  // the call passes none. VariantClear frees whatever string or object a getter returned.
  const ZorDispInterface* d = ZorDispOf<I>;
  for (size_t i = 0; i < d->count; ++i) {
    const ZorDispMember& m = d->members[i];
    if (m.kind != DISPATCH_PROPERTYGET || m.paramCount != 0) continue;
    DISPPARAMS none{};
    VARIANT value;
    VariantInit(&value);
    object->Invoke(m.dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    VariantClear(&value);
  }
}

// The collection's own properties and those of each item.
template <class Collection, class Item>
void ReadCollection(CZorOrderClient& client, HRESULT (CZorOrderClient::*get)(Collection**)) {
  CComPtr<Collection> collection;
  (client.*get)(&collection);
  if (!collection) return;
  ReadProperties(collection.p);
  LONG count = 0;
  collection->get_Count(&count);
  // Runs from 0 through count inclusive, so both zero-based and one-based collections are covered:
  // with two items it asks for 0, 1 and 2, and an index that fails is passed over.
  for (LONG i = 0; i <= count; ++i) {
    CComPtr<Item> item;
    if (SUCCEEDED(collection->get_Item(i, &item)) && item) ReadProperties(item.p);
  }
}

std::string SemiDelimited(std::string key) {
  // "FZ:BR:CU:AC1" becomes "FZ;BR;CU;AC1", the form used for the journal's path.
  for (char& c : key)
    if (c == ':') c = ';';
  return key;
}

}  // namespace

OrderSession::OrderSession(std::string_view journal) {
  zorfuzz::ResetSettings();
  if (CComObject<CZorOrderClient>::CreateInstance(&m_client) != S_OK) std::abort();
  // CreateInstance leaves the reference count at zero; this reference is the session's own, given
  // back in the destructor.
  m_client->AddRef();
  // Comes before the first message, so that Drain alone takes from the queues.
  theApp.EndProcessMessages();
  TradingState& t = m_client->Trading();
  t.loading = &g_loading;
  t.admin = TradingState().admin;  // the do-nothing channel
  t.alerts = &g_alerts;
  CComBSTR user(kUser);
  m_client->put_UserName(user);
  if (!journal.empty()) {
    // Must be on disk before the messages below load the account.
    std::ofstream file(CZorAccountJournal::TodaysPath(kUser, SemiDelimited(kAccount)), std::ios::binary);
    file.write(journal.data(), static_cast<std::streamsize>(journal.size()));
  }
  const std::string account = kAccount;
  FromServer("G|1049=ZORX-3.2");
  FromServer("B|1012=" + account + ";5004=100000;5023=50000;127=1");
  Internal("0|9992=9964;1012=" + account);
  FromServer("M|1012=" + account + ";1011=END");
  FromServer("B|1012=CLIENTLOADED");
}

OrderSession::~OrderSession() {
  // The client is taken down before the queues are emptied, so messages it queues while closing go
  // too, and the folder is cleared last.
  m_client->KillPendingCreatClient();
  m_client->DestroyClient(FALSE);  // what the queue thread's quit would do
  m_client->Release();
  theApp.EmptyQueues();
  zorfuzz::EmptyDataFolder();
}

void OrderSession::FromServer(std::string_view line) {
  // The connection hands over NUL-ended text.
  const std::string text = std::string(line) + "\n";
  ZORMessage msg(text.c_str(), -1);
  if (!CDataClient::TakesFromServer(msg)) return;
  m_client->ProcessMessage(msg);
  Drain();
}

void OrderSession::Internal(std::string_view native) {
  const std::string text = std::string(native) + "\n";
  ZORMessage msg(text.c_str(), -1);
  m_client->ProcessMessage(msg);
  Drain();
}

void OrderSession::Drain() {
  // Handling a message from one queue may fill the other, so the passes repeat until one finds
  // both empty. Each message taken from a queue is owned here and deleted after dispatch.
  for (bool more = true; more;) {
    more = false;
    while (ZORMessage* msg = theApp.GetNextMessage()) {
      m_client->ProcessMessage(*msg);
      delete msg;
      more = true;
    }
    while (ZORMessage* msg = theApp.GetNextAPIMessage()) {
      m_client->ProcessAPIMessage(*msg);
      delete msg;
      more = true;
    }
  }
}

void OrderSession::ReadBack() {
  ReadCollection<IZorAccounts, IZorAccount>(*m_client, &CZorOrderClient::get_Accounts);
  ReadCollection<IZorOpenOrders, IZorOpenOrder>(*m_client, &CZorOrderClient::get_OpenOrders);
  ReadCollection<IZorPositions, IZorPosition>(*m_client, &CZorOrderClient::get_Positions);
  ReadCollection<IZorOrderHistories, IZorOrderHistory>(*m_client, &CZorOrderClient::get_OrderHistories);
  ReadCollection<IZorRoutes, IZorRoute>(*m_client, &CZorOrderClient::get_Routes);
}

}  // namespace orderfuzz
