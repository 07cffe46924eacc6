/*
 * Keeps the list of working orders and two indexes into it, by token and by order number, and
 * drives them from the order server's messages. A handler finds or adds the order, changes it,
 * updates the indexes and then fires the client's events with the collection's lock released. The
 * list owns one reference to each order while the indexes hold bare pointers, so an order must
 * leave both indexes when it leaves the list. Executions also feed the account's counters, the
 * positions, the histories and the log files. Cancels start from order numbers copied out under
 * the lock, so none is sent while it is held.
 */
#include "CZorOpenOrders.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <utility>

#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "MessageFields.h"
#include "SaturatingSum.h"
#include "SnapshotEnum.h"
#include "TextFormat.h"
#include "com/atlbstr.h"
#include "com/safearray.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"

using namespace orderfields;

namespace {

constexpr int32_t kExecEvent = 1025;
// Any other side, short sales included, counts as selling in the (B) and (S) marks and in the
// search by symbol.
constexpr int32_t kBuy = 10000;

const char* SideCaption(int32_t side) {
  switch (side) {
    case 10000: return "Buy";
    case 10001: return "Sell";
    case 10002: return "Short";
    default: return "";
  }
}

// A message is about an open order unless its route says it is done or away.
bool IsValidOpenOrder(const ZORMessage& msg) {
  // A message without a route is accepted. Otherwise the test ignores case and looks anywhere in
  // the text, so a route such as "xDone1" is refused.
  if (!Has(msg, kRoute)) return true;
  std::string route = Text(msg, kRoute);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : route) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return route.find("DONE") == std::string::npos && route.find("AWAY") == std::string::npos;
}

std::string AccountName(CZorOpenOrder* order) {
  CZorAccount* account = order->GetZorAccount();
  return account ? account->Key() : std::string();
}

bool EndsWith(const std::string& text, const char* tail) {
  const std::string t = tail;
  // The size test comes first, as the subtraction would wrap round for a text shorter than the
  // tail.
  return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

CZorOpenOrders::CZorOpenOrders() { zd_sev_msg(ZD_TRACE, "CZorOpenOrders::CZorOpenOrders"); }
CZorOpenOrders::~CZorOpenOrders() { zd_sev_msg(ZD_TRACE, "CZorOpenOrders::~CZorOpenOrders"); }

HRESULT CZorOpenOrders::FinalConstruct() { return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM); }

// EmptyMap still works on the logs, so it runs before they are closed.
void CZorOpenOrders::FinalRelease() {
  EmptyMap();
  m_logs.CloseTradesLog();
  m_logs.CloseAllocLog();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

// Both indexes get their room up front, which spares rehashing as orders arrive; without a client
// nothing is reserved.
void CZorOpenOrders::SetOrderClient(CZorOrderClient* client) {
  m_pClient = client;
  const size_t buckets = client ? static_cast<size_t>(client->GetAcctHashMapSize()) : 0;
  ObjectLock lock(*this);
  m_byToken.reserve(buckets);
  m_byNumber.reserve(buckets);
}

// While one is set, Cancel uses it in place of the order client; null returns to the client's own
// Cancel.
void CZorOpenOrders::SetCanceller(IOrderCanceller* canceller) { m_pCanceller = canceller; }

// Look-ups and the list

TradingAccountPtr CZorOpenOrders::AccountOf(const ZORMessage& msg) {
  CZorOrderClient* client = m_pClient.load();
  // All four parts of the account key must be present. A null result makes Add and Acknowledge
  // ignore the message.
  if (!client || !Has(msg, kBank) || !Has(msg, kBranch) || !Has(msg, kCustomer) || !Has(msg, kAccountNo))
    return nullptr;
  return client->Trading().accounts->Find(Text(msg, kBank), Text(msg, kBranch), Text(msg, kCustomer),
                                          Text(msg, kAccountNo));
}

// The index holds bare pointers, so the reference for the caller is taken while the lock still
// keeps the order listed. An empty token finds nothing.
CZorOpenOrders::OrderPtr CZorOpenOrders::FindByUserTokenString(const std::string& token) {
  if (token.empty()) return nullptr;
  ObjectLock lock(*this);
  auto found = m_byToken.find(token);
  return found == m_byToken.end() ? nullptr : OrderPtr(found->second);
}

CZorOpenOrders::OrderPtr CZorOpenOrders::FindByOrderNumString(const std::string& number) {
  if (number.empty()) return nullptr;
  ObjectLock lock(*this);
  auto found = m_byNumber.find(number);
  return found == m_byNumber.end() ? nullptr : OrderPtr(found->second);
}

// The order number wins, and the token is tried when the number is absent or not indexed, as for
// an order still listed under "0".
CZorOpenOrders::OrderPtr CZorOpenOrders::FindForStatus(const ZORMessage& msg) {
  OrderPtr order;
  if (Has(msg, kOrderNumber)) order = FindByOrderNumString(Text(msg, kOrderNumber));
  if (!order) order = FindByUserTokenString(Text(msg, kToken));
  return order;
}

// Returns null when the message is not about an open order, names no known account, or the object
// cannot be created. The order is fully initialised before it enters the list, so no other thread
// sees it half filled.
CZorOpenOrders::OrderPtr CZorOpenOrders::Add(const ZORMessage& msg) {
  if (!IsValidOpenOrder(msg)) return nullptr;
  TradingAccountPtr account = AccountOf(msg);
  if (!account) return nullptr;
  Item* created = nullptr;
  if (FAILED(Item::CreateInstance(&created))) return nullptr;
  // CreateInstance returns an object with no references; this pointer takes the first one, which
  // keeps the order alive through Init and the event.
  OrderPtr order(created);
  created->Init(account->GetZorAccount(), msg);
  const std::string token = created->GetToken(), number = created->GetOrderNumber();
  {
    ObjectLock lock(*this);
    created->AddRef();  // the list's reference
    m_orders.push_back(created);
    // Mirrors the list's size so that get_Count can answer without the lock; it is updated
    // wherever the list changes.
    m_count = static_cast<LONG>(m_orders.size());
    // Old and new keys are the same here, so nothing is erased and the call only adds entries.
    UpdateMapWithOrdNums(token, number, created, token, number);
  }
  // Fired after the lock is released, so a host's handler that calls back or waits for another
  // thread does not hold up the collection.
  Fire(&CZorOrderClient::Fire_OnSubmit, created);
  return order;
}

namespace {
// Takes the key out when it still names this order (a newer order may have
// taken it over).
void EraseIfNames(std::unordered_map<std::string, CZorOpenOrder*>& map, const std::string& key,
                  CZorOpenOrder* order) {
  auto it = map.find(key);
  if (it != map.end() && it->second == order) map.erase(it);
}
}  // namespace

// Moves an order from its old keys to its new ones in one locked step. An order entered as "0"
// with token T1 and acknowledged as 123 gains the entry 123 and keeps T1. Callers may already hold
// the lock, as Add does, so it has to be recursive.
void CZorOpenOrders::UpdateMapWithOrdNums(const std::string& token, const std::string& number, CZorOpenOrder* order,
                                          const std::string& oldToken, const std::string& oldNumber) {
  ObjectLock lock(*this);
  // The order's former keys go with the new ones, so no key outlives it.
  if (oldNumber != number) EraseIfNames(m_byNumber, oldNumber, order);
  if (oldToken != token) EraseIfNames(m_byToken, oldToken, order);
  // "0" stands for no number yet and several orders can have it at once, so it is never indexed.
  if (number != "0") {
    // try_emplace leaves an existing entry alone, which exposes a clash: if the key names another
    // order, that is logged and the order given here takes the key over.
    auto [at, added] = m_byNumber.try_emplace(number, order);
    if (!added && at->second != order) {
      zd_sev_msg(ZD_WARNING, "Open Orders map incorrect.");
      at->second = order;
    }
  }
  if (!token.empty()) {
    auto [at, added] = m_byToken.try_emplace(token, order);
    if (!added && at->second != order) {
      zd_sev_msg(ZD_WARNING, "UserToken map incorrect");
      at->second = order;
    }
  }
}

// Gives up the list's reference, so a caller that goes on using the order must hold its own, as
// the handlers do. An order that is not listed is left untouched, and a second call therefore
// cannot release it twice.
void CZorOpenOrders::Remove(CZorOpenOrder* order) {
  const std::string token = order->GetToken(), number = order->GetOrderNumber();
  Item* dropped = nullptr;
  {
    ObjectLock lock(*this);
    auto at = std::find_if(m_orders.begin(), m_orders.end(), [order](Item* o) { return o == order; });
    if (at == m_orders.end()) return;
    dropped = *at;
    m_orders.erase(at);
    m_count = static_cast<LONG>(m_orders.size());
    EraseIfNames(m_byNumber, number, order);
    EraseIfNames(m_byToken, token, order);
  }
  // Released after the lock, since a last release would run the order's and perhaps its account's
  // cleanup.
  dropped->Release();
}

void CZorOpenOrders::EmptyMap() {
  std::vector<Item*> dropped;
  {
    ObjectLock lock(*this);
    // The swap empties the list in one step under the lock and leaves the references in a local
    // vector to be released later.
    dropped.swap(m_orders);
    m_count = 0;
    m_byToken.clear();
    m_byNumber.clear();
  }
  // The executions the logs hold may all come again.
  m_logs.ForgetMatches();
  // Released outside the lock: a last release runs the order's and its
  // account's final release.
  for (Item* order : dropped) order->Release();
}

// Events (no lock held)

void CZorOpenOrders::Fire(FireOpenOrderEvent fire, CZorOpenOrder* order) {
  // Nothing is fired without a client, or for an order whose account is missing or not loaded; the
  // order's own state has changed all the same.
  CZorOrderClient* client = m_pClient.load();
  if (client && order->ShouldSendEvents()) (client->*fire)(order);
}

void CZorOpenOrders::FireBalance(CZorOpenOrder* order) {
  CZorOrderClient* client = m_pClient.load();
  CZorAccount* account = order->GetZorAccount();
  if (client && account && account->ShouldSendEvents()) client->Fire_OnBalanceUpdate(order->GetAccountFace());
}

// Handlers (queue thread)

void CZorOpenOrders::SubmitOrder(const ZORMessage& msg) { Add(msg); }

// Finds the order by number, then by token, and lists it if both fail, in which case OnSubmit goes
// out before OnAcknowledge. An order entered without a number is normally found by its token here
// and gets its number now.
void CZorOpenOrders::Acknowledge(const ZORMessage& msg) {
  if (!IsValidOpenOrder(msg) || !AccountOf(msg)) return;
  std::string token = Text(msg, kToken), number;
  OrderPtr order;
  if (Has(msg, kOrderNumber)) {
    number = Text(msg, kOrderNumber);
    order = FindByOrderNumString(number);
    // The order's token is about to be overwritten with this value, so a message without one must
    // hand back the token already held.
    if (token.empty() && order) token = order->GetToken();
  }
  if (!order && !token.empty()) order = FindByUserTokenString(token);
  if (!order) order = Add(msg);
  if (!order) return;
  // Must be read before the order takes its new keys; otherwise the former index entries could not
  // be found and removed.
  const std::string oldToken = order->GetToken(), oldNumber = order->GetOrderNumber();
  order->Acknowledge(msg, token, number);
  UpdateMapWithOrdNums(token, number, order, oldToken, oldNumber);
  Fire(&CZorOrderClient::Fire_OnAcknowledge, order);

  const int32_t filled = Int(msg, kCumQty);
  if (!Has(msg, kCumQty) || filled == 0) return;
  // The message gives the running total, so it replaces the count instead of adding to it. With 40
  // of 100 filled the order stays and OnExecute fires; with 100 of 100 it is removed and only
  // OnRemove follows the acknowledgement.
  order->SetSharesFilled(filled);
  if (filled < order->GetQuantityValue()) {
    Fire(&CZorOrderClient::Fire_OnExecute, order);
  } else {
    Remove(order);
    Fire(&CZorOrderClient::Fire_OnRemove, order);
  }
}

// Applies one execution: finds or lists the order, counts the shares on account and order, fires
// the events, drops the order once filled, and logs the row last. It looks the order up by number
// alone.
void CZorOpenOrders::Exec(const ZORMessage& msg) {
  if (!IsValidOpenOrder(msg)) return;
  CZorOrderClient* client = m_pClient.load();
  const int32_t executed = Int(msg, kQuantity);
  OrderPtr order = FindByOrderNumString(Text(msg, kOrderNumber));
  // An execution of an order never listed since the start (a drop copy).
  bool dropCopy = false;
  if (!order) {
    // The executed quantity is not the order's: that is what was filled so
    // far plus what is left, and without the leaves the order stays listed.
    ZORMessage entered(msg);
    // An execution of 20 with 60 filled in total and 40 left gives a quantity of 100 and 40 filled
    // before it. The common path below then adds the 20 and reaches 60. If the total is absent,
    // this execution is taken as the first.
    const int32_t cumulative = Has(msg, kCumQty) ? Int(msg, kCumQty) : executed;
    entered.SetMessageField(kQuantity, Has(msg, kLeavesQty) ? SaturatingAdd(cumulative, Int(msg, kLeavesQty)) : 0);
    order = Add(entered);
    // The floor of zero covers a reported total smaller than the execution itself.
    if (order) order->SetSharesFilled(std::max(SaturatingSub(cumulative, executed), 0));
    dropCopy = true;
    // Its history entry shows the order as entered: the whole quantity when
    // the leaves tell it, else what this execution filled.
    ZORMessage asReported;
    // The message is copied into asReported only when the leaves are absent; otherwise the
    // reference names the entry already corrected to the whole quantity.
    ZORMessage& copy = Has(msg, kLeavesQty) ? entered : (asReported = msg);
    copy.SetMessageType('A');
    // Set after the order was added, so this route appears in the history entry and not on the
    // listed order.
    if (!Has(copy, kRoute)) copy.SetMessageField(kRoute, "DROPCOPY");
    if (client) {
      client->SetEventString(copy);
      client->Trading().histories->AddEvent(copy);
    }
  }
  // Reached when the execution could not be listed, for example for an unknown account: its
  // history entry may exist, but nothing is counted, fired or logged.
  if (!order) return;

  const std::string route = Text(msg, kRoute);
  CZorAccount* account = order->GetZorAccount();
  {
    // Held across the whole block so that a reader who takes the order's lock finds the filled
    // count and the event text changed together. The setters called inside take the same lock
    // again.
    ObjectLock lock(*order);
    if (!order->IsAcknowledged()) {
      zd_sev_msg(ZD_TRACE, "CZorOpenOrders::Exec: Got exec for nonacked order id %s, auto-acking",
                 Text(msg, kOrderNumber).c_str());
      order->SetAcknowledged();
    }
    if (account) {
      // A drop copy's first execution is the first this client counts.
      if (order->GetFilled() == 0 || dropCopy) account->IncrementTrades(route);
      account->IncrementShares(route, executed);
    }
    // Comes after the account's counters, because the trade is counted only while the filled count
    // is still zero; adding first would hide an order's first execution.
    order->AddShares(executed);
    order->SetCurrentEvent(msg);
  }
  // From here the order's lock is released, so event handlers can read the order from any thread.
  FireBalance(order);
  Fire(&CZorOrderClient::Fire_OnExecute, order);

  const int32_t quantity = order->GetQuantityValue();
  // An order of no known quantity (a drop copy without the leaves) is done
  // only when an execution says nothing is left.
  const bool filled = quantity > 0 ? order->GetFilled() >= quantity : Has(msg, kLeavesQty) && Int(msg, kLeavesQty) == 0;
  // With a quantity of 100, executions of 60 and 40 reach this branch on the second. The events
  // can still use the order after Remove because the local pointer keeps a reference.
  if (filled) {
    Remove(order);
    Fire(&CZorOrderClient::Fire_OnRemove, order);
    if (client) client->PlaySound(sndOrderFilled);
  } else if (client) {
    client->PlaySound(sndOrderPartiallyFilled);
  }
  LogExecution(msg, order);
}

// Writes a trade row for every execution it is given, updates positions for omnibus accounts only,
// and adds an allocation row for events that begin with "ALLOC-".
void CZorOpenOrders::LogExecution(const ZORMessage& msg, CZorOpenOrder* order) {
  CZorAccount* account = order->GetZorAccount();
  const bool replaying = account && account->IsJournalLoading();
  const std::string name = AccountName(order), symbol = Text(msg, kSymbol), time = Text(msg, kEventTime),
                    trader = Text(msg, kTraderId), quantity = std::to_string(Int(msg, kQuantity));
  const int32_t side = Int(msg, kSide);
  // Replayed executions too: a row the crash of an earlier process kept out
  // of the log is written now; the logs skip what they hold already.
  char price[25] = {};
  // The size passed is one less than the zero-filled buffer, which leaves its last byte as the
  // terminator.
  ZOR_FormatPrice(Double(msg, kPrice), price, sizeof price - 1);
  CsvRow(m_row, {name, SideCaption(side), quantity, symbol, price, Text(msg, kRoute), time, trader});
  // m_row is one shared buffer, so the trade row must be written out before the allocation row is
  // built in it.
  m_logs.WriteTrade(m_row);
  if (!account) return;

  const std::string event = Text(msg, kExecEvent);
  const bool out = EndsWith(event, "OUT");
  if (account->IsOmnibusAccount()) {
    // The position is kept under the symbol with a side mark. A buy of IBM goes to "IBM (B)", but
    // as an ALLOC-OUT it goes to "IBM (S)"; a short sale is marked S like a sale.
    char letter = side == kBuy ? 'B' : 'S';
    if (event == "ALLOC-OUT") letter = letter == 'B' ? 'S' : 'B';
    // The mark goes on a copy, so the caller's message and the log rows keep the plain symbol.
    ZORMessage copy(msg);
    copy.SetMessageField(kSymbol, symbol + " (" + letter + ")");
    if (CZorOrderClient* client = m_pClient.load()) client->Trading().positions->Update(copy);
  }
  // rfind with position 0 tests only the start of the text, so other events end here with just
  // their trade row.
  if (event.rfind("ALLOC-", 0) != 0) return;
  std::string rowSymbol = symbol, caption = SideCaption(side);
  if (out) {
    // An outgoing allocation shows the opposite side as a mark on the symbol and leaves the side
    // column empty: a buy of IBM is written as "IBM (S)".
    rowSymbol += side == kBuy ? " (S)" : " (B)";
    caption.clear();
    if (!account->IsOmnibusAccount())
      zd_sev_msg(ZD_WARNING, "Warning: ALLOC-OUT from non-omnibus account: %s, %d %s!", name.c_str(),
                 static_cast<int>(Int(msg, kQuantity)), rowSymbol.c_str());
  }
  // While the account's journal is loading, no allocation row is written, unlike the trade row
  // above.
  if (!replaying) {
    CsvRow(m_row, {event, name, caption, quantity, rowSymbol, GeneralText(Double(msg, kPrice)), time, trader});
    m_logs.WriteAllocation(m_row);
  }
}

// Serves every message that ends an order without a fill. Only type 'X' adds to the account's
// cancel count and sends a balance event; other types just remove the order.
void CZorOpenOrders::OrderRemoval(const ZORMessage& msg) {
  OrderPtr order = FindForStatus(msg);
  if (!order) return;
  // The order leaves the list before its event text changes; the local reference keeps it valid
  // for the events that follow.
  Remove(order);
  order->SetCurrentEvent(msg);
  if (msg.GetMessageType() == 'X') {
    if (CZorAccount* account = order->GetZorAccount()) {
      account->IncrementCancels(order->GetRoute());
      FireBalance(order);
    }
  }
  Fire(&CZorOrderClient::Fire_OnRemove, order);
}

// The message's price goes into the order's stop price and leaves its own price alone. Hosts hear
// of it through OnAcknowledge.
void CZorOpenOrders::UpdatePrice(const ZORMessage& msg) {
  OrderPtr order = FindByOrderNumString(Text(msg, kOrderNumber));
  if (!order || !Has(msg, kPrice)) return;
  order->SetStopFromPriceUpdate(Double(msg, kPrice));
  Fire(&CZorOrderClient::Fire_OnAcknowledge, order);
}

// The order stays listed with a new event text, and the caller chooses which client event reports
// it.
void CZorOpenOrders::UpdateCurrentStatus(const ZORMessage& msg, FireOpenOrderEvent fire) {
  OrderPtr order = FindForStatus(msg);
  if (!order) return;
  order->SetCurrentEvent(msg);
  Fire(fire, order);
}

// IZorOpenOrders

HRESULT CZorOpenOrders::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = m_count.load();
  return S_OK;
}

HRESULT CZorOpenOrders::get_Item(LONG index, IZorOpenOrder** order) {
  if (!order) return E_POINTER;
  *order = nullptr;
  ObjectLock lock(*this);
  // The index counts from zero in order of arrival. The reference is added under the lock, so a
  // removal on another thread cannot free the order in between.
  if (index < 0 || static_cast<size_t>(index) >= m_orders.size()) return E_INVALIDARG;
  *order = m_orders[static_cast<size_t>(index)];
  (*order)->AddRef();
  return S_OK;
}

// An unknown token gives S_OK with a null order, so callers must test the pointer; Detach passes
// them the reference found.
HRESULT CZorOpenOrders::FindByToken(BSTR token, IZorOpenOrder** order) {
  if (!order) return E_POINTER;
  *order = FindByUserTokenString(ZorUtf8FromBstr(token)).Detach();
  return S_OK;
}

HRESULT CZorOpenOrders::FindByOrderNumber(BSTR number, IZorOpenOrder** order) {
  if (!order) return E_POINTER;
  *order = FindByOrderNumString(ZorUtf8FromBstr(number)).Detach();
  return S_OK;
}

// The symbol may carry a side mark: "IBM (B)" matches only buys of IBM, "IBM (S)" matches sales
// and short sales, and plain "IBM" matches either side. No match gives S_OK with a null order.
HRESULT CZorOpenOrders::FindMostRecentByAcctSymbol(IZorAccount* account, BSTR symbol, IZorOpenOrder** order) {
  if (!order) return E_POINTER;
  *order = nullptr;
  std::string wanted = ZorUtf8FromBstr(symbol);
  bool sideBound = false, buys = false;
  const size_t p = wanted.find(" (");
  if (p != std::string::npos) {
    sideBound = true;
    // The bound test covers a text that ends right after the opening bracket, which counts as a
    // selling mark.
    buys = p + 2 < wanted.size() && wanted[p + 2] == 'B';
    wanted.resize(p);
  }
  ObjectLock lock(*this);
  // Orders are appended as they arrive, so walking backwards meets the newest first. The account
  // is compared by interface pointer, not by name.
  for (auto it = m_orders.rbegin(); it != m_orders.rend(); ++it) {
    Item* o = *it;
    if (o->GetAccountFace() != account || o->GetSymbol() != wanted) continue;
    if (sideBound && (o->GetSide() == kBuy) != buys) continue;
    if (o->GetFilled() >= o->GetQuantityValue()) continue;
    *order = o;
    o->AddRef();
    break;
  }
  return S_OK;
}

// Returns copies of the numbers so that callers can cancel without holding the lock, while
// cancelled orders may leave the list. With anySymbol set, the symbol is ignored.
std::vector<std::string> CZorOpenOrders::NumbersOf(IZorAccount* account, const std::string& symbol, bool anySymbol) {
  std::vector<std::string> numbers;
  ObjectLock lock(*this);
  for (Item* o : m_orders)
    if (o->GetAccountFace() == account && (anySymbol || o->GetSymbol() == symbol))
      numbers.push_back(o->GetOrderNumber());
  return numbers;
}

// Answers no unless a client that is not in silent mode has preferences that can be read and ask
// for it.
bool CZorOpenOrders::ConfirmsCancels() {
  CZorOrderClient* client = m_pClient.load();
  if (!client || client->IsSilentMode()) return false;
  IZorPrefs* prefs = client->GetPrefs();
  VARIANT_BOOL pref = VARIANT_FALSE;
  return prefs && SUCCEEDED(prefs->get_ConfirmOrderCancel(&pref)) && pref != VARIANT_FALSE;
}

void CZorOpenOrders::Cancel(const std::string& number, bool confirm) {
  if (IOrderCanceller* canceller = m_pCanceller.load()) {
    canceller->CancelOrder(number, confirm);
    return;
  }
  // Without a canceller the order client's own Cancel asks as its
  // preference says.
  CZorOrderClient* client = m_pClient.load();
  if (!client) return;
  CComBSTR bstrNumber(number), message("");
  VARIANT_BOOL result = VARIANT_FALSE;
  // The message and result are not passed on, so callers of this method do not learn whether the
  // cancel succeeded.
  client->Cancel(bstrNumber, &message, &result);
}

// The symbol must match exactly; an empty one does not stand for all symbols here, as it does in
// the array form of CancelAll.
HRESULT CZorOpenOrders::CancelAllByAcctSymbol(IZorAccount* account, BSTR symbol) {
  // No list of its own to confirm: each cancel asks as a single cancel does.
  for (const std::string& number : NumbersOf(account, ZorUtf8FromBstr(symbol), false))
    Cancel(number, ConfirmsCancels());
  return S_OK;
}

// Wraps the account in a one-element array and uses the array form, whose empty symbol means all
// symbols. The array adds its own reference to the account, and destroying it gives that one back.
HRESULT CZorOpenOrders::CancelAll(IZorAccount* account) {
  SAFEARRAY* items = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
  if (!items) return S_OK;
  LONG index = 0;
  SafeArrayPutElement(items, &index, account);
  CComBSTR empty("");
  CancelAll(items, empty);
  SafeArrayDestroy(items);
  return S_OK;
}

// Takes a mix of accounts and single orders, gathers their order numbers by account name, asks at
// most once, then cancels them. The symbol narrows the orders taken from an account but not those
// given directly.
HRESULT CZorOpenOrders::CancelAll(SAFEARRAY* items, BSTR symbolText) {
  const bool confirm = ConfirmsCancels();
  const std::string symbol = ZorUtf8FromBstr(symbolText);
  // Account name -> its order numbers, in the order collected.
  std::map<std::string, std::vector<std::string>> groups;
  // These bounds make the loop run zero times when there is no array.
  LONG lower = 0, upper = -1;
  if (items) {
    SafeArrayGetLBound(items, 1, &lower);
    SafeArrayGetUBound(items, 1, &upper);
  }
  for (LONG i = lower; i <= upper; ++i) {
    IDispatch* element = nullptr;
    if (FAILED(SafeArrayGetElement(items, &i, &element)) || !element) continue;
    CComPtr<IDispatch> hold;
    // SafeArrayGetElement has already added a reference for the caller, so it is attached, not
    // added again, and released at the end of the round.
    hold.Attach(element);
    CComPtr<IZorAccount> account;
    CComPtr<IZorOpenOrder> order;
    if (SUCCEEDED(element->QueryInterface(IID_IZorAccount, reinterpret_cast<void**>(&account))) && account) {
      CComBSTR name;
      account->get_SemiDelimited(&name);
      std::vector<std::string>& group = groups[name.ToUtf8()];
      for (std::string& number : NumbersOf(account, symbol, symbol.empty())) group.push_back(std::move(number));
    } else if (SUCCEEDED(element->QueryInterface(IID_IZorOpenOrder, reinterpret_cast<void**>(&order))) && order) {
      // An order whose account cannot be had is grouped under an empty name and is still
      // cancelled.
      CComPtr<IZorAccount> owner;
      CComBSTR name, number;
      if (SUCCEEDED(order->get_Account(&owner)) && owner) owner->get_SemiDelimited(&name);
      order->get_OrderNumber(&number);
      groups[name.ToUtf8()].push_back(number.ToUtf8());
    }
  }

  if (confirm) {
    std::string lines;
    int listed = 0;
    for (const auto& [name, numbers] : groups)
      for (const std::string& number : numbers) {
        // Looked up again because an order may have closed since its number was collected; such an
        // order is left out of the question.
        OrderPtr order = FindByOrderNumString(number);
        if (!order) continue;
        char price[64] = {};
        ZOR_FormatMoney(order->GetPriceValue(), price, sizeof price - 1);
        lines += "#" + number + " (" + SideCaption(order->GetSide()) + " " +
                 std::to_string(order->GetQuantityValue()) + " " + order->GetSymbol() + " at " + price +
                 ") in account " + name + "\n";
        ++listed;
      }
    if (!lines.empty()) lines.pop_back();  // the list closes before the last line's break
    std::string text = std::string("<b>") + (listed == 1 ? "Cancel the following order?" : "Cancel the following orders?") +
                       "</b>\n\n<lb>" + lines + "</lb>";
    if (!lines.empty()) text += "\n";
    // Any answer but yes, closing the box included, cancels nothing and still returns S_OK.
    if (ZorOrdersMessageBox(text.c_str(), MB_YESNO) != IDYES) return S_OK;
  }
  // Confirmed once here: no cancel asks again, and the user's preference
  // stays as it is for every other caller meanwhile.
  for (const auto& group : groups)
    for (const std::string& number : group.second) Cancel(number, false);
  return S_OK;
}

HRESULT CZorOpenOrders::get__NewEnum(IUnknown** enumerator) {
  // Keeps the list from changing while the enumerator is built from it.
  ObjectLock lock(*this);
  return NewSnapshotEnum<IZorOpenOrder>(m_orders, enumerator);
}

// The lock stays held after the return, so each call needs an UnlockItems on the same thread.
// Until then other threads wait to add, remove or find orders, while get_Count still answers.
HRESULT CZorOpenOrders::LockItems() {
  Lock();
  return S_OK;
}

HRESULT CZorOpenOrders::UnlockItems() {
  Unlock();
  return S_OK;
}
