// The inbound pipeline of the order client: every order-server message, every
// internal request of the module and every journal replay passes through
// ProcessMessage (account, stale and repeat tests, journal, normalisation,
// the per-order message cache) and ProcessMessage2 (event text, dispatch to the trading
// state, events, the local API's copy). Queue thread only; the order and
// alias maps change under their lock, as cancels and replaces read them on
// other threads. The session flags are changed under the object's own lock,
// as COM callers read them on other threads.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CLock.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "MessageFields.h"
#include "SaturatingSum.h"
#include "TradingState.h"
#include "com/atlbstr.h"
#include "zddll.h"
#include "zorcommon/CRegistry.h"

using namespace orderfields;

namespace {

// Sub-codes of internal '0' messages (field 9992).
enum : int32_t {
  kShowLoadingWindow = 14,
  kReconnectAdminChannel = 9962,
  kAddAccount = 9963,
  kLoadAccount = 9964,
  kRecreateClient = 9969,
  kDisconnect = 9970,
  // ProcessMessage makes this one itself when the server's 'G' arrives; OnLogonAcknowledged then
  // opens the session.
  kLogonAcknowledged = 9978,
};

// Used when the disconnect notice names no delay or gives -1.
constexpr int32_t kDefaultReconnectMs = 30000;
// The two order types for which a 'W' takes the peg difference over from the cached order.
constexpr int32_t kOrderTrailing = 10034, kOrderThresholdTrigger = 10037;
constexpr LONG kAlertEvent = 30012, kAlertSeverityUrgent = 30001;
constexpr int32_t kUrgencyRoutingNotice = 30055;
// Compared with the whole text of a '5' message and also shown as the alert, so changing the
// wording here changes what is recognised.
constexpr const char* kLoggedInElsewhere = "User logged in elsewhere";

std::string NativeText(const ZORMessage& msg) {
  std::string text;
  msg.GetMessage(text);
  return text;
}

// An internal message of type '0' with its sub-code.
ZORMessage Internal(int32_t subCode) {
  ZORMessage msg;
  msg.SetMessageType('0');
  msg.SetMessageField(kSubCode, subCode);
  return msg;
}

void CopyEach(ZORMessage& to, const ZORMessage& from, std::initializer_list<int32_t> fids) {
  for (int32_t fid : fids) CopyIfPresent(to, from, fid);
}

// An execution's quantities are counts: none is negative, and what was
// filled plus what is left is an order quantity that 32 bits hold. A report
// that breaks this is corrupt; no part of it can be applied soundly.
bool ExecutionQuantitiesFit(const ZORMessage& msg) {
  const int32_t executed = Int(msg, kQuantity), cumulative = Int(msg, kCumQty), leaves = Int(msg, kLeavesQty);
  // The sum is taken in 64 bits because it can exceed 32: cumulative 2000000000 with leaves
  // 200000000 gives 2200000000, which is above 2147483647 and is refused instead of overflowing.
  return executed >= 0 && cumulative >= 0 && leaves >= 0 && int64_t{cumulative} + leaves <= INT32_MAX;
}

// Fills what the message lacks of these fields from the order's cached one.
void CompleteFrom(ZORMessage& msg, const ZORMessage& cached, std::initializer_list<int32_t> fids) {
  // What the message brings itself wins; the cached order only fills gaps.
  for (int32_t fid : fids)
    if (!Has(msg, fid)) CopyIfPresent(msg, cached, fid);
}

}  // namespace

// Works on the caller's message in place, so later steps see the earlier ones' changes. The order
// of the steps matters: a stale message is dropped before the journal, a repeated one after it,
// and only what passes both tests reaches the order maps.
void CZorOrderClient::ProcessMessage(ZORMessage& msg) {
  TradingAccountPtr account;
  std::string accountText;
  if (Has(msg, kAccount)) {
    // Accounts are looked up in the ';' form, while the wire form uses colons: "1:2:3:4" is
    // searched as "1;2;3;4". Only this copy is rewritten; the message keeps its own text.
    accountText = Text(msg, kAccount);
    for (char& c : accountText)
      if (c == ':') c = ';';
    account = m_trading.accounts->FindBySemiDelimited(accountText);
  }
  // Only an account can tell a superseded request's answer; without one the
  // message goes on, as every message of an unknown account does.
  if (account && account->IsStaleMessage(msg)) {
    zd_sev_msg(ZD_WARNING, "CZorOrderClient::ProcessMessage: dropping stale msg: %s", NativeText(msg).c_str());
    return;
  }
  const bool hasExecId = Has(msg, kExecId);
  const std::string execId = hasExecId ? Text(msg, kExecId) : std::string();
  if (hasExecId) {
    if (account) {
      account->JournalMessage(msg, execId);
      // The execution id, read as a number, drives the progress display while an account loads,
      // but not while the journal itself is being read back.
      if (!account->IsJournalLoading() && account->IsLoading()) m_trading.loading->UpdateProgress(Int(msg, kExecId));
    } else {
      // Only a warning: the message goes on without having been journaled or tested for
      // repetition.
      zd_sev_msg(ZD_WARNING, "CZorOrderClient::ProcessMessage: failed to resolve account %s", accountText.c_str());
    }
  }
  // Activity the account was handed before (a reload after journaling
  // ended, after a gap or without a journal asks again for what was
  // applied) goes no further than the journal: it is not merged into the
  // order cache again, and nothing is made of it again.
  if (account && !execId.empty() && !account->FirstApplication(execId)) {
    // Messages without an execution id, or with an empty one, never get here, as there is nothing
    // to recognise them by.
    zd_sev_msg(ZD_TRACE, "CZorOrderClient::ProcessMessage: dropping repeated msg: %s", NativeText(msg).c_str());
    return;
  }

  UpdateOriginalMap(msg);
  UpdateOrderWithInfo(msg);
  TranslateMessage(msg);

  // The type is read after the three calls above, so the choice follows whatever type they leave
  // in the message.
  switch (msg.GetMessageType()) {
    case 'A': {
      const int32_t quantity = Int(msg, kQuantity);
      // An 'A' without quantity is no new order. It becomes an 'I', which can only update a price,
      // and it leaves the order cache untouched.
      if (quantity == 0) {
        ZORMessage info;
        info.SetMessageType('I');
        CopyEach(info, msg, {kToken, kOrderNumber, kSymbol, kSide, kAccount, kEventTime, kExecId});
        info.SetMessageField(kQuantity, 0);
        info.SetMessageField(kPrice, Double(msg, kPrice));
        ProcessMessage2(info);
        return;
      }
      const std::string number = Text(msg, kOrderNumber);
      // The lock covers the search and the changes to the cached message, since `cached` points
      // into the map. Every path unlocks before ProcessMessage2, so handlers and host events do
      // not run under the map lock.
      CLock lock(m_csOrderMaps, TRUE);
      ZORMessage* cached = nullptr;
      auto alias = m_mapAliases.find(number);
      // With an alias from "B" to "A", an 'A' for "B" uses the order cached under "A". An alias to
      // itself, or to an order that is not cached, falls through to the search by the message's
      // own number.
      if (alias != m_mapAliases.end() && alias->second != number) {
        auto found = m_mapOrders.find(alias->second);
        if (found != m_mapOrders.end()) cached = found->second;
      }
      if (!cached) {
        auto found = m_mapOrders.find(number);
        if (found != m_mapOrders.end()) cached = found->second;
      }
      if (!cached) {
        // The map owns the messages it points to; EmptyOrderMaps deletes them.
        m_mapOrders[number] = new ZORMessage(msg);
        lock.Unlock();
        ProcessMessage2(msg);
        return;
      }
      // For order type and trader the cached order overrules the message, even when the message
      // has its own value. If the cache lacks them they become 0 and an empty text, so both fields
      // are present afterwards.
      if (const ZORField* type = Find(*cached, kOrderType)) msg.SetMessageField(kOrderType, *type);
      else msg.SetMessageField(kOrderType, 0);
      if (const ZORField* trader = Find(*cached, kTraderId)) msg.SetMessageField(kTraderId, *trader);
      else msg.SetMessageField(kTraderId, "");
      CompleteFrom(msg, *cached,
                   {kPrefMMID, kAttribute, kTraderId, kExecInst, kSecondaryOrderNo, kEffectiveTime, kExpireTime,
                    kStopPrice, kPrice, kDiscretionPrice, kStrikePrice, kPegDifference, kTimeInForce});
      // Copied back only after the gaps are filled, so the cache loses none of the completed
      // fields when the new message replaces the old.
      cached->Copy(msg);
      lock.Unlock();
      ProcessMessage2(msg);
      return;
    }
    case 'B':
      // The server ends its account list with this marker in place of an account. It becomes a 'G'
      // given straight to ProcessMessage2, where 'G' means the logon is complete; a 'G' from the
      // server takes another path below and means only that the logon was acknowledged.
      if (TextIs(msg, kAccount, "CLIENTLOADED")) {
        ZORMessage loaded;
        loaded.SetMessageType('G');
        ProcessMessage2(loaded);
        return;
      } else {
        // The account is added before its own 'B' is handled, so the balance update comes to a
        // list that has already been given the account.
        ZORMessage add = Internal(kAddAccount);
        add.SetMessageField(kAccount, Text(msg, kAccount));
        ProcessMessage2(add);
        ProcessMessage2(msg);
      }
      return;
    case 'E': {
      // Tested before anything is added up, so a refused report changes neither the cached fill
      // count nor the trading state.
      if (!ExecutionQuantitiesFit(msg)) {
        zd_sev_msg(ZD_WARNING,
                   "CZorOrderClient::ProcessMessage: refusing execution %s of order %s: quantities out of range "
                   "(executed %d, cumulative %d, leaves %d)",
                   Text(msg, kExecId).c_str(), Text(msg, kOrderNumber).c_str(), static_cast<int>(Int(msg, kQuantity)),
                   static_cast<int>(Int(msg, kCumQty)), static_cast<int>(Int(msg, kLeavesQty)));
        return;
      }
      const int32_t quantity = Int(msg, kQuantity);
      const std::string number = Text(msg, kOrderNumber);
      if (!number.empty()) {
        CLock lock(m_csOrderMaps, TRUE);
        // The cached count grows by this execution's quantity: 300 cached and 200 executed make
        // 500. The sum stops at the limit of its type instead of wrapping. An order that is not
        // cached is not created here.
        auto found = m_mapOrders.find(number);
        if (found != m_mapOrders.end())
          found->second->SetMessageField(kCumQty, SaturatingAdd(Int(*found->second, kCumQty), quantity));
      }
      if (quantity != 0) {
        ProcessMessage2(msg);
        return;
      }
      // A report that executed nothing can still carry a price, so it goes on as an 'I' built from
      // a few of its fields.
      ZORMessage info;
      info.SetMessageType('I');
      info.SetMessageField(kOrderNumber, number);
      info.SetMessageField(kQuantity, 0);
      CopyEach(info, msg, {kToken, kPrice, kSymbol, kSide, kAccount, kEventTime});
      ProcessMessage2(info);
      return;
    }
    case 'G': {
      AddValidRoute("*");
      // The server's acknowledgement becomes an internal '0' message, with the server version as
      // its one extra field. The session counts as complete only when the account list has ended.
      ZORMessage logon = Internal(kLogonAcknowledged);
      CopyIfPresent(logon, msg, kServerVersion);
      ProcessMessage2(logon);
      return;
    }
    case 'O': {
      // Removed before caching, so that an order starts with no filled quantity and later
      // executions count up from nothing.
      msg.UnSetField(kCumQty);
      {
        CLock lock(m_csOrderMaps, TRUE);
        // The reference is to the map's own slot. A number not seen before gets a null pointer
        // there, which the next line replaces; a known one is overwritten in its existing object.
        ZORMessage*& cached = m_mapOrders[Text(msg, kOrderNumber)];
        if (!cached) cached = new ZORMessage;
        cached->Copy(msg);
      }
      ProcessMessage2(msg);
      return;
    }
    case 'T': {
      {
        CLock lock(m_csOrderMaps, TRUE);
        // Cached under the replacement's own number, before that field is changed below.
        ZORMessage*& cached = m_mapOrders[Text(msg, kOrderNumber)];
        if (!cached) cached = new ZORMessage;
        cached->Copy(msg);
      }
      // From here the message speaks of the order being replaced. A 'T' with number "B" that
      // refers to "A" is cached as "B" but handled as a status change of "A".
      msg.SetMessageField(kOrderNumber, Text(msg, kRefOrderNumber));
      ProcessMessage2(msg);
      return;
    }
    case 'W': {
      std::string number = Text(msg, kOrderNumber);
      CLock lock(m_csOrderMaps, TRUE);
      auto alias = m_mapAliases.find(number);
      // Unlike for 'A', there is no second search by the message's own number: if the alias leads
      // to an order that is not cached, the message goes on uncompleted.
      if (alias != m_mapAliases.end()) number = alias->second;
      auto found = m_mapOrders.find(number);
      if (found != m_mapOrders.end()) {
        ZORMessage& cached = *found->second;
        if (!Has(msg, kOrderType)) {
          zd_msg(ZD_INFO, "***** Warning: CZorOrderClient::ProcessMessage ORDERACK, missing ORDERTYPE *****");
          CopyIfPresent(msg, cached, kOrderType);
        }
        CompleteFrom(msg, cached, {kStopPrice, kTimeInForce, kTraderId});
        const int32_t type = Int(msg, kOrderType);
        // The message's own type is known by now, given or taken from the cache, so this test must
        // stay after the order type has been completed.
        if (type == kOrderTrailing || type == kOrderThresholdTrigger) CompleteFrom(msg, cached, {kPegDifference});
        if (Has(msg, kRefOrderNumber)) {
          auto replaced = m_mapOrders.find(Text(msg, kRefOrderNumber));
          if (replaced != m_mapOrders.end()) {
            const ZORMessage& old = *replaced->second;
            if (const ZORField* secondary = Find(old, kSecondaryOrderNo)) {
              // Written to the message and to the cached order alike, so that the number survives
              // a chain of replaces: the next 'W' finds it in this order's entry.
              msg.SetMessageField(kSecondaryOrderNo, *secondary);
              cached.SetMessageField(kSecondaryOrderNo, *secondary);
            }
            // What the old order had filled is carried into the message, overruling its own count;
            // the cached entry is not changed by this.
            CopyIfPresent(msg, old, kCumQty);
          }
        }
      }
      // Released by hand because ProcessReplaceAck leads to handlers and host events.
      lock.Unlock();
      ProcessReplaceAck(msg);
      return;
    }
    case 'X':
      // The removal is passed on without its route, so neither the handlers nor the API copy see
      // one.
      msg.UnSetField(kRoute);
      ProcessMessage2(msg);
      return;
    default: ProcessMessage2(msg); return;
  }
}

// Splits one acknowledgement into two steps: first the old order is removed, then the new one is
// acknowledged. A 'W' for "B" that refers to "A" gives an 'X' for "A" and then the 'W' itself.
// Both go to ProcessMessage2 directly, so the made-up 'X' is neither journaled nor cached.
void CZorOrderClient::ProcessReplaceAck(ZORMessage& msg) {
  if (Has(msg, kRefOrderNumber)) {
    ZORMessage done;
    done.SetMessageType('X');
    done.SetMessageField(kOrderNumber, Text(msg, kRefOrderNumber));
    const std::string number = Text(msg, kOrderNumber);
    // The original token also marks this removal as part of a replace: ProcessMessage2 plays the
    // cancel sound only when that field has no text.
    done.SetMessageField(kOrigToken, number);
    done.SetMessageField(kRefOrderNumber, number);
    CopyEach(done, msg, {kSymbol, kAccount, kEventTime});
    ProcessMessage2(done);
  }
  ProcessMessage2(msg);
}

void CZorOrderClient::ProcessMessage2(ZORMessage& msg) {
  // Comes first, so that the handlers below already find the event text in the message; 'K' then
  // replaces it with its own.
  SetEventString(msg);
  const char type = msg.GetMessageType();
  // False during the logon and while an account's journal or past activity is being read in; the
  // contract size check is skipped then.
  const bool live = IsLogonComplete() && IsProcessingNewMsgs();
  ITradingOpenOrders& orders = *m_trading.openOrders;
  ITradingHistories& history = *m_trading.histories;
  // The server's first answer to an order (pending, accepted or rejected).
  if (type == 'O' || type == 'A' || type == 'R') m_bMessagePending = false;
  switch (type) {
    case '0': ProcessInternal(msg); break;
    case '3': SetIntradayBorrow(msg); break;
    case '5': OnDisconnection(msg); break;
    case '6':
      zd_sev_msg(ZD_WARNING, "Business reject: %s", NativeText(msg).c_str());
      history.AddEvent(msg);
      break;
    case 'A':
      if (live) CheckContractSize(msg);
      LogMessage(type, msg);
      orders.Acknowledge(msg);
      history.AddEvent(msg);
      PlayBuySellSound(msg);
      break;
    case 'B': m_trading.accounts->BalanceUpdate(msg); break;
    case 'C':
      LogMessage(type, msg);
      // The event to fire is passed as a member pointer, so one status function serves placed and
      // rejected cancels and replaces; the message type chooses the event here.
      orders.UpdateCurrentStatus(msg, &CZorOrderClient::Fire_OnCancelPlaced);
      history.AddEvent(msg);
      break;
    case 'E':
      LogMessage(type, msg);
      orders.Exec(msg);
      history.AddEvent(msg);
      break;
    case 'F': m_trading.positions->Update(msg); break;
    case 'G': OnLogonComplete(msg); return;  // the account list's end goes to no API client
    case 'H':
      msg.UnSetField(kSide);
      LogMessage(type, msg);
      history.AddEvent(msg);
      break;
    case 'I':
      // Mostly the zero-quantity reports from ProcessMessage arrive here. Without a price they
      // change nothing, though they still go to the API copy.
      if (Has(msg, kPrice) && Double(msg, kPrice) != 0.0) {
        orders.UpdatePrice(msg);
        history.AddEvent(msg);
      }
      break;
    case 'J':
      LogMessage(type, msg);
      orders.UpdateCurrentStatus(msg, &CZorOrderClient::Fire_OnCancelRejected);
      history.AddEvent(msg);
      break;
    case 'K':
      // Other 'K' messages are not entered in the history, but they too reach the API copy.
      if (TextIs(msg, kSymbol, "BALADJ")) {
        msg.SetMessageField(kEventText, "Admin");
        msg.UnSetField(kRoute);
        msg.UnSetField(kQuantity);
        history.AddEvent(msg);
      }
      break;
    case 'M': OnActivityMarker(msg); break;
    case 'O':
      LogMessage(type, msg);
      orders.SubmitOrder(msg);
      history.AddEvent(msg);
      break;
    case 'R':
      LogMessage(type, msg);
      orders.OrderRemoval(msg);
      history.AddEvent(msg);
      PlaySound(sndOrderRejected);
      break;
    case 'S':
      zd_sev_msg(ZD_TRACE, "ORDERSUSPEND %s\n", Text(msg, kOrderNumber).c_str());
      LogMessage(type, msg);
      orders.Acknowledge(msg);
      history.AddEvent(msg);
      break;
    case 'T':
      LogMessage(type, msg);
      orders.UpdateCurrentStatus(msg, &CZorOrderClient::Fire_OnReplacePlaced);
      history.AddEvent(msg);
      break;
    case 'U':
      zd_sev_msg(ZD_TRACE, "ORDERRESUME %s\n", Text(msg, kOrderNumber).c_str());
      LogMessage(type, msg);
      orders.Acknowledge(msg);
      history.AddEvent(msg);
      break;
    case 'V':
      LogMessage(type, msg);
      orders.UpdateCurrentStatus(msg, &CZorOrderClient::Fire_OnReplaceRejected);
      history.AddEvent(msg);
      break;
    case 'W':
      if (live) CheckContractSize(msg);
      LogMessage(type, msg);
      orders.Acknowledge(msg);
      history.AddEvent(msg);
      PlaySound(sndOrderReplaced);
      break;
    case 'X':
      LogMessage(type, msg);
      orders.OrderRemoval(msg);
      history.AddEvent(msg);
      // A cancel that belongs to a replace stays silent; the 'W' that follows plays the replace
      // sound.
      if (!HasText(msg, kOrigToken)) PlaySound(sndOrderCanceled);
      break;
    case 'Y': OnRoutingNotice(msg); break;
    case 'Z':
      LogMessage(type, msg);
      orders.Acknowledge(msg);
      history.AddEvent(msg);
      if (!HasText(msg, kOrigToken)) PlayBuySellSound(msg);
      break;
    default: return;  // unknown types are neither handled nor forwarded
  }
  // Sent after the handlers have run, so API clients get the message with the changes made above,
  // such as the side removed from an 'H'.
  if (IsAPIEnabled()) m_trading.api->CacheAndSendApiMessage(msg);
}

void CZorOrderClient::ProcessInternal(ZORMessage& msg) {
  if (!Has(msg, kSubCode)) return;
  ILoadingWindow& loading = *m_trading.loading;
  switch (Int(msg, kSubCode)) {
    case kShowLoadingWindow: {
      // A missing flag counts as 1, so only an explicit 0 hides the window.
      if (Int(msg, kLoadingShow, 1) == 0) {
        loading.Hide();
        break;
      }
      const std::string text = Text(msg, kText);
      // A missing text is passed as a null pointer and so stays distinct from an empty one. The
      // pointer leads into `text`, which lives until the end of this block.
      const char* shown = Has(msg, kText) ? text.c_str() : nullptr;
      const int32_t duration = Int(msg, kExpireTime);
      // A lower bound that is missing or -1 means a window without progress.
      if (Has(msg, kProgressLower) && Int(msg, kProgressLower) != -1)
        loading.ShowWithProgress(shown, Int(msg, kProgressLower), Int(msg, kProgressUpper), Int(msg, kProgressPos),
                                 duration);
      else
        loading.Show(shown, duration);
      break;
    }
    case kReconnectAdminChannel:
      zd_msg(ZD_INFO, "Reconnecting admin channel");
      loading.Show("Reconnecting admin channel...", -1);
      if (m_trading.admin->CreateAdminChannel()) loading.Hide();
      else loading.Show("Unable to reconnect admin channel!", 100000);
      break;
    case kAddAccount: m_trading.accounts->Add(msg); break;
    case kLoadAccount: LoadAccount(msg); break;
    case kRecreateClient:
      // The heartbeat is ended before the client it serves is replaced.
      theApp.EndHeartbeat();
      CreateClient();
      break;
    case kDisconnect:
      // The heartbeat ends inside, before OnClose, so a host that connects
      // again from OnClose keeps its new session's heartbeat.
      DestroyClient(TRUE);
      break;
    case kLogonAcknowledged: OnLogonAcknowledged(msg); break;
    default: break;
  }
}

void CZorOrderClient::OnLogonAcknowledged(ZORMessage& msg) {
  // A new session: what the previous one cached of its orders goes.
  EmptyOrderMaps();
  // Parsed only while the major number is 0, so a version once learned is kept. The number starts
  // after the first '-': "X-4.12" gives major 4 and minor 12, "X-4" gives major 4 and leaves the
  // minor as it was, and a text without '-' changes nothing.
  if (m_wServerMajor.load() == 0 && Has(msg, kServerVersion)) {
    const std::string version = Text(msg, kServerVersion);
    const size_t dash = version.find('-');
    if (dash != std::string::npos) {
      const std::string rest = version.substr(dash + 1);
      const size_t dot = rest.find('.');
      if (dot != std::string::npos) {
        m_wServerMajor = static_cast<uint16_t>(std::atoi(rest.substr(0, dot).c_str()));
        m_wServerMinor = static_cast<uint16_t>(std::atoi(rest.c_str() + dot + 1));
      } else {
        m_wServerMajor = static_cast<uint16_t>(std::atoi(rest.c_str()));
      }
    }
  }
  {
    TAutoLock<CZorOrderClient> lock(this);
    // The block ends the lock before the event below fires, so a host's handler does not run while
    // this thread holds the object.
    SetConnected(true);
  }
  m_trading.openOrders->DeleteAllocLog();
  m_trading.loading->Show("Loading account list...", -1);
  Fire_OnConnect(0);
}

void CZorOrderClient::OnLogonComplete(ZORMessage& msg) {
  {
    TAutoLock<CZorOrderClient> lock(this);
    SetLogonComplete();
    SetInitialLogonSucceed(true);
  }
  Fire_OnLogonSucceed();
  // Has to follow SetLogonComplete, as LogMessage writes nothing before the logon is complete.
  LogMessage(msg.GetMessageType(), msg);
  m_trading.loading->Hide();
  m_trading.accounts->VerifySavedList();
  CZorRegistry settings;
  if (settings.Open()) settings.SetDWORD("PrevAcctCount", static_cast<DWORD>(m_trading.accounts->GetCount()));
  m_trading.admin->CheckAdminChannelNonAdmin();
  m_trading.accounts->ReloadAllLoaded(nullptr);
}

void CZorOrderClient::OnDisconnection(ZORMessage& msg) {
  {
    TAutoLock<CZorOrderClient> lock(this);
    SetLogonComplete();
    SetConnected(false);
  }
  // This notice only raises the alert and sets the flag. The next '5' then finds the flag set,
  // closes without arming a reconnect and clears it.
  if (TextIs(msg, kText, kLoggedInElsewhere)) {
    m_bLoggedInElsewhere = true;
    m_trading.alerts->AddAlert(kLoggedInElsewhere, kAlertEvent, kAlertSeverityUrgent);
    return;
  }
  theApp.EndHeartbeat();
  LogMessage(msg.GetMessageType(), msg);
  m_trading.loading->Hide();
  // Armed before OnClose: a host that connects again from its handler stops
  // it there (Connect stops the delayed reconnect), so one session results.
  if (!m_bLoggedInElsewhere.load() && !IsAdmin()) {
    // A notice with 25000 reconnects after 25 seconds; one without the field, or with -1, after
    // the default 30.
    int32_t delay = Int(msg, kReconnectDelay, -1);
    if (delay == -1) delay = kDefaultReconnectMs;
    theApp.StartDelayedReconnect(static_cast<DWORD>(delay));
  }
  Fire_OnClose(0);
  // Cleared last, after the test above has used it, so that a later, ordinary loss reconnects
  // again.
  m_bLoggedInElsewhere = false;
}

void CZorOrderClient::SetIntradayBorrow(ZORMessage& msg) {
  if (!Has(msg, kSymbol) || !TextIs(msg, kTradingStatus, "100")) return;
  // The result is a fee, 0 or -1. With shares available, fee type "Z" and an amount of 0.25 give
  // 0.25, while another type or an amount of 0 gives -1. With none available it is 0, whatever the
  // fee says.
  double value = -1.0;
  const int32_t available = Int(msg, kBorrowQty);
  if (TextIs(msg, kFeeType, "Z")) value = Double(msg, kFeeAmount);
  if (available > 0 && value <= 0.0) value = -1.0;
  if (available <= 0) value = 0.0;
  CComPtr<IZorQuotes> quotes = GetQuotes();
  if (!quotes) return;
  CComPtr<IZorQuotesPriv> priv;
  if (FAILED(quotes.QueryInterface(&priv)) || !priv) return;
  CComBSTR symbol(Text(msg, kSymbol).c_str());
  priv->SetIntradayBorrow(symbol, value);
}

void CZorOrderClient::OnActivityMarker(ZORMessage& msg) {
  if (!Has(msg, kText)) return;
  const std::string marker = Text(msg, kText), key = Text(msg, kAccount);
  TradingAccountPtr account = m_trading.accounts->FindBySemiDelimited(key);
  if (!account) {
    zd_sev_msg(ZD_WARNING, "Warning: got %s for unknown account %s", marker.c_str(), key.c_str());
    return;
  }
  // This pair of codes reports an account that cannot be served. New messages are switched on
  // again here too, or logging and contract checks would stay off.
  if (Int(msg, kBusinessRejectReason) == 4 && Int(msg, kSessionStatus) == 6) {
    account->OnAccountUnavailable();
    SetProcessingNewMsgs(true);
  } else if (marker == "BEGIN") {
    // Switched off before the account begins and on again only after it has ended, so what the
    // account does in both calls does not count as new.
    SetProcessingNewMsgs(false);
    account->OnBeginNewActivity(msg);
  } else {
    // Any text other than "BEGIN" is taken as the end.
    account->OnEndNewActivity();
    SetProcessingNewMsgs(true);
  }
}

void CZorOrderClient::OnRoutingNotice(ZORMessage& msg) {
  // A notice that lacks any of the four fields is ignored as a whole, before a part of it is used.
  if (!Has(msg, kRoutingType) || !Has(msg, kRoutingId) || !Has(msg, kUrgency) || !Has(msg, kHeadline)) return;
  const int32_t routingType = Int(msg, kRoutingType);
  if (Int(msg, kUrgency) != kUrgencyRoutingNotice || (routingType != 1 && routingType != 9)) return;
  const std::string headline = Text(msg, kHeadline);
  zd_msg(ZD_TRACE, headline.c_str());
  // Type 1 is passed on as true and type 9 as false; the test above lets no other type through.
  UpdateRoutingStatus(Text(msg, kRoutingId), headline, routingType == 1);
  m_bRoutingNotice = true;
}

void CZorOrderClient::LoadAccount(ZORMessage& msg) {
  const std::string key = Text(msg, kAccount);
  TradingAccountPtr account = m_trading.accounts->FindBySemiDelimited(key);
  if (!account) {
    zd_sev_msg(ZD_WARNING, "DO_LOADACCOUNT: could not find %s", key.c_str());
    return;
  }
  zd_sev_msg(ZD_TRACE, "DO_LOADACCOUNT %s", key.c_str());
  Fire_OnAccountLoading(account->GetZorAccount());
  const std::string text = "Loading account " + key;
  m_trading.loading->Show(text.c_str(), -1);
  // While this is off, replayed messages update the trading state but are not logged by LogMessage
  // and get no contract check.
  SetProcessingNewMsgs(false);
  account->LoadJournal();
  SetProcessingNewMsgs(true);
  // Asked for only after the journal has been read, so that activity already applied from it can
  // be recognised as repeated when the server sends it again.
  account->RequestNewActivity();
}

void CZorOrderClient::LogMessage(char type, ZORMessage& msg) {
  // Replayed and pre-logon messages write no line, so the log holds each event as it happened
  // live.
  if (!IsLogonComplete() || !IsProcessingNewMsgs()) return;
  // "<type>,<order number>", the number as the message gives it, cut to 31
  // characters.
  char line[40] = {type, ','};
  // The 32 include the closing zero, so at most 34 of the 40 characters are used. The rest of the
  // array starts as zeros, which keeps the line terminated even without a number.
  msg.GetMessageField(kOrderNumber, line + 2, 32);
  WriteToLog(line);
}

void CZorOrderClient::EmptyOrderMaps() {
  CLock lock(m_csOrderMaps, TRUE);
  // The messages must be deleted before the map forgets them. A pointer taken from m_mapOrders is
  // therefore good only while the lock is held.
  for (auto& entry : m_mapOrders) delete entry.second;
  m_mapOrders.clear();
  m_mapAliases.clear();
}

void CZorOrderClient::EndAllJournaling() { m_trading.accounts->EndAllJournaling(); }
