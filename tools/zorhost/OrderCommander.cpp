/*
 * Runs queued order commands against the order client, strictly in order: a command that must wait
 * stays at the front and holds back those behind it. Place files each sent order under its token,
 * Note fills in that entry from the client's events, and Change reads it to resolve "last". A
 * command that was sent or refused is finished and is not tried again.
 */
#include "OrderCommander.h"

#include <cstdio>

#include "ConsoleLines.h"
#include "EventText.h"
#include "com/atlbase.h"

namespace {

constexpr LONG kNormalVolume = 10046;
constexpr LONG kUsePreference = -1;  // price versus speed: the user's setting

std::string Text(const std::string& text) { return Quoted(CComBSTR(text.c_str())); }

std::string Hex(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<uint32_t>(hr));
  return code;
}

// A null BSTR becomes an empty string here.
std::string Utf8(const CComBSTR& text) { return text ? ZorUtf8FromBstr(text) : std::string(); }

// The account the command names, else the default one, else the first.
CComPtr<IZorAccount> AccountFor(IZorOrderClient* orders, const std::string& key) {
  CComPtr<IZorAccounts> accounts;
  CComPtr<IZorAccount> account;
  if (FAILED(orders->get_Accounts(&accounts)) || !accounts) return account;
  // A named account that is not found stays null; falling back to the default would place the
  // order on another account.
  if (!key.empty()) {
    accounts->FindBySemiDelimited(CComBSTR(key.c_str()), &account);
    return account;
  }
  accounts->get_DefaultAccount(&account);
  if (!account) accounts->get_Item(0, &account);
  return account;
}

// The route the command names, else the first the session offers; "" when
// there is none yet.
std::string RouteFor(IZorOrderClient* orders, const std::string& name) {
  // A named route is not looked up in the session's list but goes to Submit as given.
  if (!name.empty()) return name;
  CComPtr<IZorRoutes> routes;
  CComPtr<IZorRoute> route;
  CComBSTR first;
  if (SUCCEEDED(orders->get_Routes(&routes)) && routes && SUCCEEDED(routes->get_Item(0, &route)) && route)
    route->get_Name(&first);
  return Utf8(first);
}

}  // namespace

void OrderCommander::Note(DISPID id, IDispatch* object) {
  CComQIPtr<IZorOpenOrder> order(object);
  if (!order) return;
  CComBSTR token, number;
  order->get_Token(&token);
  auto placed = m_placed.find(Utf8(token));
  // Orders this host did not place have no entry and are ignored.
  if (placed == m_placed.end()) return;
  // The number is taken from whichever event carries one, and an event without it does not wipe
  // the number already known.
  if (SUCCEEDED(order->get_OrderNumber(&number)) && number && SysStringLen(number) > 0)
    placed->second.number = Utf8(number);
  if (id == DISPID_OrderClient_OnAcknowledge) placed->second.acknowledged = true;
  // The entry stays after removal, so that Change can tell an order that is no longer open from
  // one never placed.
  if (id == DISPID_OrderClient_OnRemove) placed->second.removed = true;
}

void OrderCommander::RunReady() {
  // The front command is popped only after Run returns, so a nested call made during Run would run
  // the same command a second time. The outer loop takes up whatever is still queued.
  if (m_running) return;
  m_running = true;
  while (!m_pending.empty()) {
    std::string waitReason;
    // A copy, so the command does not depend on the queue while it runs.
    const OrderCommand command = m_pending.front();
    if (Run(command, waitReason) == Step::Wait) {
      if (waitReason != m_lastWait)
        PrintLine("CommandWaiting reason=" + Text(waitReason) + " command=" + Text(command.text));
      m_lastWait = waitReason;
      break;
    }
    m_lastWait.clear();
    m_pending.pop_front();
  }
  m_running = false;
}

OrderCommander::Step OrderCommander::Run(const OrderCommand& command, std::string& waitReason) {
  return command.kind == OrderCommand::Kind::Place ? Place(command, waitReason) : Change(command, waitReason);
}

OrderCommander::Step OrderCommander::Place(const OrderCommand& c, std::string& waitReason) {
  auto refuse = [&](const std::string& reason) {
    PrintLine("OrderRefused reason=" + Text(reason) + " command=" + Text(c.text));
    return Step::Done;
  };
  // Stays false if the call fails, which then reads as a list not yet complete.
  VARIANT_BOOL listed = VARIANT_FALSE;
  m_pOrders->GotInitialLogonSucceed(&listed);
  CComPtr<IZorAccount> account = AccountFor(m_pOrders, c.account);
  if (!account) {
    // A missing account is final only once the list is complete; until then it may still turn up,
    // so the command waits.
    if (listed == VARIANT_TRUE) return refuse(c.account.empty() ? "the user has no account" : "no account " + c.account);
    waitReason = "the account list is not complete";
    return Step::Wait;
  }
  CComBSTR key;
  account->get_SemiDelimited(&key);
  // If the state cannot be read, the account counts as loading and the command waits.
  enumAcctState state = asUnloaded;
  account->get_State(&state);
  if (state == asUnavailable) return refuse("the account " + Utf8(key) + " is unavailable");
  if (state != asLoaded) {
    waitReason = "the account " + Utf8(key) + " is loading";
    return Step::Wait;
  }
  const std::string route = RouteFor(m_pOrders, c.route);
  if (route.empty()) {
    waitReason = "the session offers no route yet";
    return Step::Wait;
  }
  CComBSTR message;
  VARIANT_BOOL sent = VARIANT_FALSE;
  HRESULT hr = m_pOrders->Submit(c.side, c.quantity, CComBSTR(c.symbol.c_str()), c.price, c.stop, c.timeInForce, 0,
                                 c.type, kNormalVolume, 0, account, CComBSTR(route.c_str()), CComBSTR(""), c.offset,
                                 0, 0, 0, 0, 0, 0, 0, kUsePreference, &message, &sent);
  if (FAILED(hr)) return refuse(Hex(hr));
  // The same out parameter has two meanings: the reason when the order was not sent, the order's
  // token when it was.
  if (sent != VARIANT_TRUE) return refuse(Utf8(message));
  m_lastToken = Utf8(message);
  // From here on Note recognises this order's events by its token.
  m_placed[m_lastToken] = Placed{};
  PrintLine("OrderSent token=" + m_lastToken + " command=" + Text(c.text));
  return Step::Done;
}

OrderCommander::Step OrderCommander::Change(const OrderCommand& c, std::string& waitReason) {
  const bool cancel = c.kind == OrderCommand::Kind::Cancel;
  std::string number = c.order;
  // Captures the number by reference, so once "last" is resolved below, a refusal names the real
  // order number.
  auto refuse = [&](const std::string& reason) {
    PrintLine(std::string(cancel ? "CancelRefused" : "ReplaceRefused") + " order=" + number + " reason=" + Text(reason));
    return Step::Done;
  };
  // Resolved when the command runs, not when it is read: with "buy 100 IBM" and "cancel last"
  // queued together, the cancel waits until that order is acknowledged. A refused order leaves
  // m_lastToken alone, so "last" still means the one sent before it.
  if (number == "last") {
    auto placed = m_placed.find(m_lastToken);
    if (placed == m_placed.end()) return refuse("this host has placed no order");
    if (placed->second.removed) return refuse("the last order (" + m_lastToken + ") is no longer open");
    // Both are needed: the acknowledgement and a number, without which Cancel and Replace have
    // nothing to name the order by.
    if (!placed->second.acknowledged || placed->second.number.empty()) {
      waitReason = "the last order (" + m_lastToken + ") is not acknowledged yet";
      return Step::Wait;
    }
    number = placed->second.number;
  }
  CComBSTR message;
  VARIANT_BOOL sent = VARIANT_FALSE;
  HRESULT hr;
  if (cancel) {
    hr = m_pOrders->Cancel(CComBSTR(number.c_str()), &message, &sent);
  } else {
    // What the replace does not change stays as the order has it.
    CComPtr<IZorOpenOrders> open;
    CComPtr<IZorOpenOrder> order;
    if (SUCCEEDED(m_pOrders->get_OpenOrders(&open)) && open) open->FindByOrderNumber(CComBSTR(number.c_str()), &order);
    if (!order) return refuse("no open order " + number);
    LONG quantity = 0, display = 0, type = 0, tif = 0;
    double price = 0, stop = 0, offset = 0;
    order->get_Quantity(&quantity);
    order->get_DisplayQuantity(&display);
    order->get_OrderType(&type);
    order->get_TimeInForce(&tif);
    order->get_Price(&price);
    order->get_StopLimit(&stop);
    order->get_TrailingOffset(&offset);
    // For an open order of 100 at 50, "replace last price 51" sends quantity 100, price 51 and the
    // order's own stop, type, time in force and offset.
    hr = m_pOrders->Replace(CComBSTR(number.c_str()), c.quantity > 0 ? c.quantity : quantity, display, type, tif,
                            c.newPrice.value_or(price), c.newStop.value_or(stop), offset, 0, &message, &sent);
  }
  if (FAILED(hr)) return refuse(Hex(hr));
  if (sent != VARIANT_TRUE) return refuse(Utf8(message));
  PrintLine(std::string(cancel ? "CancelSent" : "ReplaceSent") + " order=" + number);
  return Step::Done;
}
