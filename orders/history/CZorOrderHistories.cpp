/*
 * Keeps one record for each order event, in the order they were added, and hands the records to
 * COM callers by index or enumerator. AddEvent finds the order and account a message belongs to
 * and writes its text; Add then drops repeats, stores the record and tells the client's sinks. The
 * list, the set of identities and the count change together under the object lock. Calls out to
 * accounts, open orders and sinks are made without that lock. The text formatter is given the
 * collection itself, whose lookups supply terms of open orders and the text of earlier executions.
 */
#include "CZorOrderHistories.h"

#include <charconv>
#include <utility>

#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "MessageFields.h"
#include "SnapshotEnum.h"
#include "com/atlbstr.h"
#include "zddll.h"
#include "zorcommon/CZorDateTime.h"

using namespace orderfields;

namespace {
constexpr int32_t kExecRefId = 1054;
constexpr int32_t kBusinessRejectRef = 1097;

// 1012, else the four parts joined by ';' when all are there.
std::string AccountText(const ZORMessage& msg) {
  // The result is looked up as a semicolon-delimited key, so 1012 must already be in that form
  // here.
  if (Has(msg, kAccount)) return Text(msg, kAccount);
  if (!Has(msg, kBank) || !Has(msg, kBranch) || !Has(msg, kCustomer) || !Has(msg, kAccountNo)) return "";
  return Text(msg, kBank) + ";" + Text(msg, kBranch) + ";" + Text(msg, kCustomer) + ";" + Text(msg, kAccountNo);
}

// `identity` becomes the values that make two records of one event the
// same; empty when the message carries no server identity (neither 1050 nor
// 1047).
void IdentityOf(std::string& identity, const ZORMessage& msg, const CZorOrderHistory::Values& v) {
  identity.clear();
  if (!Has(msg, kExecId) && !Has(msg, kEventTime)) return;
  // Keeps neighbouring values apart: without it, order 12 with execution 3 and order 1 with
  // execution 23 would both read "123". A missing field still leaves its place between two
  // separators.
  const char sep = '\x1f';
  char number[64];
  identity += v.accountKey;
  identity += sep;
  identity += msg.GetMessageType();
  identity += sep;
  AppendText(identity, msg, kEventText);
  identity += sep;
  identity += v.orderNumber;
  identity += sep;
  AppendText(identity, msg, kExecId);
  identity += sep;
  AppendText(identity, msg, kEventTime);
  identity += sep;
  // to_chars writes the shortest text that reads back as the same number, whatever the locale, so
  // equal values always give equal text. 64 characters are more than it needs.
  identity.append(number, std::to_chars(number, number + sizeof number, v.quantity).ptr);
  identity += sep;
  identity.append(number, std::to_chars(number, number + sizeof number, v.price).ptr);
}
}  // namespace

CZorOrderHistories::CZorOrderHistories() { zd_sev_msg(ZD_TRACE, "CZorOrderHistories::CZorOrderHistories"); }
CZorOrderHistories::~CZorOrderHistories() { zd_sev_msg(ZD_TRACE, "CZorOrderHistories::~CZorOrderHistories"); }

HRESULT CZorOrderHistories::FinalConstruct() {
  return CoCreateFreeThreadedMarshaler(GetControllingUnknown(), &m_pFTM);
}

void CZorOrderHistories::FinalRelease() {
  EmptyMap();
  if (m_pFTM) m_pFTM->Release();
  m_pFTM = nullptr;
}

// A message that names no order, or whose account is missing or unknown, leaves no record.
void CZorOrderHistories::AddEvent(const ZORMessage& msg) {
  if (!m_pClient) return;
  const char type = msg.GetMessageType();
  CZorOrderHistory::Values values;
  values.accountKey = AccountText(msg);
  // A '6' without a token goes by 1097 even when it has an order number. With 1097=R7 and no order
  // number, R7 serves as both token and order number; another type with only a token gets order
  // number "0".
  if (Has(msg, kToken))
    values.token = Text(msg, kToken);
  else if (type == '6')
    values.token = Text(msg, kBusinessRejectRef);
  else if (Has(msg, kOrderNumber))
    values.token = Text(msg, kOrderNumber);
  else
    return;  // nothing names the order
  if (values.accountKey.empty()) {
    zd_sev_msg(ZD_WARNING, "CZorOrderHistories::AddEvent(), no account in message!");
    return;
  }
  TradingAccountPtr found = m_pClient->Trading().accounts->FindBySemiDelimited(values.accountKey);
  IZorAccount* account = found ? found->GetZorAccount() : nullptr;
  if (!account) {
    zd_sev_msg(ZD_WARNING, "CZorOrderHistories::AddEvent(), failed to resolve acct %s", values.accountKey.c_str());
    return;
  }
  // Formatted before the record joins the list and with no lock held: the formatter can look up
  // earlier executions, which takes the lock, and finds only events already recorded.
  FormatTextMessage(values.message, msg);
  // A business reject without an order number is recorded under its reference.
  if (Has(msg, kOrderNumber))
    values.orderNumber = Text(msg, kOrderNumber);
  else if (type == '6' && Has(msg, kBusinessRejectRef))
    values.orderNumber = Text(msg, kBusinessRejectRef);
  else
    values.orderNumber = "0";
  values.quantity = Int(msg, kQuantity);
  values.price = Double(msg, kPrice);
  // The server's stamp is read where the message holds its text; a stamp
  // held as a number, or none (now), is written out first.
  const ZORField* stamp = Find(msg, kEventTime);
  // Declared out here because eventTime is only a view: the text it points to has to live until
  // Add returns.
  std::string written;
  std::string_view eventTime;
  if (stamp && stamp->GetType() == ZORField::ftString) {
    eventTime = stamp->StringValue();
  } else {
    written = stamp ? Text(msg, kEventTime) : CZorDateTime::FormatFIXUtcTimestamp(CZorDateTime::GetTickCount());
    eventTime = written;
  }
  Add(account, std::move(values), eventTime, msg);
}

void CZorOrderHistories::Add(IZorAccount* account, CZorOrderHistory::Values values, std::string_view eventTime,
                             const ZORMessage& msg) {
  CZorOrderHistory::ReadMessage(msg, values);
  CZorDateTime time;
  // A stamp that can't be parsed doesn't cost the event its record; the current time is used
  // instead.
  values.eventTime = time.ParseFIXUtcTimestamp(eventTime) ? time.GetDATE() : CZorDateTime::GetTickCount();
  // Has to come before Init, which moves the values away.
  IdentityOf(m_identity, msg, values);

  CComObject<CZorOrderHistory>* record = nullptr;
  // Nothing has been noted yet, so if creation fails the same event can still be recorded when it
  // comes again.
  if (FAILED(CComObject<CZorOrderHistory>::CreateInstance(&record))) return;
  record->AddRef();  // the list's reference, or dropped below
  record->Init(std::move(values), account);
  bool repeat = false;
  {
    ObjectLock lock(*this);
    // The test and the insertion share one lock, so the list and the identities can't disagree. An
    // empty identity is never a repeat: such messages are all kept.
    repeat = !m_identity.empty() && !m_identities.Insert(m_identity);
    if (!repeat) {
      m_records.push_back(record);
      m_count = static_cast<LONG>(m_records.size());
    }
  }
  if (repeat) {
    zd_sev_msg(ZD_TRACE, "CZorOrderHistories::Add(), %c of order %s already recorded", msg.GetMessageType(),
               record->Get().orderNumber.c_str());
    // This was the only reference, so the record is destroyed here.
    record->Release();
    return;
  }
  // No lock of the collection is held from here on: a sink may call back.
  CZorAccount* own = CZorAccount::FromInterface(account);
  // Fired after the record is stored, so a sink that reads the collection finds it there. An
  // account that FromInterface doesn't recognise gets its record but no event.
  if (own && own->ShouldSendEvents()) m_pClient->Fire_OnHistoryAdded(record);
}

void CZorOrderHistories::EmptyMap() {
  std::vector<CComObject<CZorOrderHistory>*> dropped;
  {
    ObjectLock lock(*this);
    dropped.swap(m_records);
    // With the identities gone too, an event seen before can be recorded again.
    m_identities.Clear();
    m_count = 0;
  }
  // Released outside the lock: a last release may run an account's.
  for (CComObject<CZorOrderHistory>* record : dropped) record->Release();
}

void CZorOrderHistories::FormatTextMessage(std::string& text, const ZORMessage& msg) {
  text = ::FormatTextMessage(msg, *this);
}

// The terms are copied out, so the caller holds no reference to the open order. No client, no
// collection and no such order all give nullopt.
std::optional<HistoryOpenOrderTerms> CZorOrderHistories::FindOpenOrder(const std::string& orderNumber) {
  if (!m_pClient) return std::nullopt;
  CComPtr<IZorOpenOrders> orders;
  if (FAILED(m_pClient->get_OpenOrders(&orders)) || !orders) return std::nullopt;
  CComBSTR number(orderNumber.c_str());
  CComPtr<IZorOpenOrder> order;
  if (FAILED(orders->FindByOrderNumber(number, &order)) || !order) return std::nullopt;
  HistoryOpenOrderTerms terms;
  order->get_OrderType(&terms.orderType);
  order->get_Quantity(&terms.quantity);
  order->get_DisplayQuantity(&terms.displayQuantity);
  order->get_Price(&terms.price);
  order->get_StopLimit(&terms.stopPrice);
  order->get_TrailingOffset(&terms.trailingOffset);
  order->get_DiscPrice(&terms.discPrice);
  return terms;
}

// The caller can tell two failures apart: nullopt means the account is missing or unknown, an
// empty string means the account is known but no matching execution was found.
std::optional<std::string> CZorOrderHistories::BrokenExecutionMessage(const ZORMessage& msg) {
  const std::string key = AccountText(msg);
  if (key.empty() || !m_pClient || !m_pClient->Trading().accounts->FindBySemiDelimited(key)) return std::nullopt;
  const LONG broken = Int(msg, kExecRefId);
  if (broken == 0) return std::string();
  ObjectLock lock(*this);
  // Searched from the oldest record, and the first match wins. The text is returned as a copy
  // without its leading blanks, since the record may be released once the lock is gone.
  for (CComObject<CZorOrderHistory>* record : m_records) {
    const CZorOrderHistory::Values& v = record->Get();
    if (v.accountKey != key || v.execId != broken) continue;
    const size_t first = v.message.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : v.message.substr(first);
  }
  return std::string();
}

// IZorOrderHistories

HRESULT CZorOrderHistories::get_Count(LONG* count) {
  // The count is read without the lock, so this doesn't wait while another thread holds LockItems.
  if (!count) return E_POINTER;
  *count = m_count.load();
  return S_OK;
}

HRESULT CZorOrderHistories::get_Item(LONG index, IZorOrderHistory** history) {
  if (!history) return E_POINTER;
  *history = nullptr;
  ObjectLock lock(*this);
  // Indexes start at 0: with three records, 0 to 2 are good, while -1 and 3 give E_INVALIDARG and
  // a null pointer.
  if (index < 0 || static_cast<size_t>(index) >= m_records.size()) return E_INVALIDARG;
  *history = m_records[static_cast<size_t>(index)];
  (*history)->AddRef();
  return S_OK;
}

HRESULT CZorOrderHistories::get__NewEnum(IUnknown** enumerator) {
  // Held while the enumerator is built, as an event added meanwhile could move the list's storage.
  ObjectLock lock(*this);
  return NewSnapshotEnum<IZorOrderHistory>(m_records, enumerator);
}

HRESULT CZorOrderHistories::LockItems() {
  // Returns with the lock held, so that a count and the items read after it agree. The same thread
  // has to call UnlockItems once for each call; until then, adding events waits on other threads.
  Lock();
  return S_OK;
}

HRESULT CZorOrderHistories::UnlockItems() {
  Unlock();
  return S_OK;
}
