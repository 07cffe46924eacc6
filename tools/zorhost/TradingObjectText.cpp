/*
 * Turns the object behind an event into one line of key=value text. Each public function handles
 * null, queries for the interface it needs, then joins its fields through Value, which pairs a
 * getter with a text function. A getter that fails costs only its own field, and the rest of the
 * line still prints.
 */
#include "TradingObjectText.h"

#include "EventText.h"
#include "com/atlbase.h"

namespace {

// Null for a state not listed here, which StateText then prints as a number.
const char* AcctStateName(enumAcctState state) {
  switch (state) {
    case asUnloaded: return "asUnloaded";
    case asLoading: return "asLoading";
    case asReloading: return "asReloading";
    case asLoaded: return "asLoaded";
    case asUnavailable: return "asUnavailable";
    default: return nullptr;
  }
}

// One getter's value as text; "?" when the object does not give it.
template <class I, class T>
std::string Value(I* object, HRESULT (I::*getter)(T*), std::string (*text)(T)) {
  // T is deduced from both the getter and the text function, so the two must agree exactly. The
  // text function runs only on success and takes over the value.
  T value{};
  return SUCCEEDED((object->*getter)(&value)) ? text(value) : std::string("?");
}

std::string BstrText(BSTR value) {
  std::string out = Quoted(value);
  // A BSTR from a getter belongs to the caller, so it is freed here once its text is made.
  SysFreeString(value);
  return out;
}
std::string DoubleText(double value) { return Number(value); }
std::string LongText(LONG value) { return std::to_string(value); }
std::string StateText(enumAcctState state) {
  const char* name = AcctStateName(state);
  return name ? name : std::to_string(static_cast<int32_t>(state));
}

std::string Key(IZorAccount* account) { return Value(account, &IZorAccount::get_SemiDelimited, BstrText); }

// The key of the object's account: none when it has none (an open order
// says so with E_FAIL), "?" when it cannot say.
template <class I>
std::string OwnerKey(I* object) {
  // The pointer decides before the result code: success with a null account and E_FAIL both give
  // "none", while another failure such as E_NOTIMPL gives "?".
  CComPtr<IZorAccount> account;
  HRESULT hr = object->get_Account(&account);
  if (account) return Key(account);
  return SUCCEEDED(hr) || hr == E_FAIL ? "none" : "?";
}

}  // namespace

std::string AccountText(IDispatch* object) {
  if (!object) return "account=none";
  CComQIPtr<IZorAccount> account(object);
  if (!account) return "account=present";
  // Value needs .p because template deduction does not look through the smart pointer's
  // conversion, whereas Key takes a plain pointer.
  return "account=" + Key(account) + " state=" + Value(account.p, &IZorAccount::get_State, StateText) +
         " cash=" + Value(account.p, &IZorAccount::get_MorningCash, DoubleText) +
         " equity=" + Value(account.p, &IZorAccount::get_CurrentEquity, DoubleText) +
         " excess=" + Value(account.p, &IZorAccount::get_CurrentExcess, DoubleText);
}

std::string PositionText(IDispatch* object) {
  if (!object) return "position=none";
  CComQIPtr<IZorPosition> position(object);
  if (!position) return "position=present";
  // The average price sits on a second interface; a position without it still prints, with
  // price=?.
  CComQIPtr<IZorPositionPriv> priv(position.p);
  return "account=" + OwnerKey(position.p) + " symbol=" + Value(position.p, &IZorPosition::get_Symbol, BstrText) +
         " quantity=" + Value(position.p, &IZorPosition::get_AggregatePosition, LongText) +
         " price=" + (priv ? Value(priv.p, &IZorPositionPriv::get_AveragePrice2, DoubleText) : std::string("?"));
}

std::string OpenOrderText(IDispatch* object) {
  if (!object) return "order=none";
  CComQIPtr<IZorOpenOrder> order(object);
  if (!order) return "order=present";
  // Side is left as the getter's raw number.
  return "account=" + OwnerKey(order.p) + " symbol=" + Value(order.p, &IZorOpenOrder::get_Symbol, BstrText) +
         " side=" + Value(order.p, &IZorOpenOrder::get_BuySell, LongText) +
         " quantity=" + Value(order.p, &IZorOpenOrder::get_Quantity, LongText) +
         " filled=" + Value(order.p, &IZorOpenOrder::get_SharesFilled, LongText) +
         " price=" + Value(order.p, &IZorOpenOrder::get_Price, DoubleText) +
         " order=" + Value(order.p, &IZorOpenOrder::get_OrderNumber, BstrText);
}

std::string HistoryRecordText(IDispatch* object) {
  if (!object) return "history=none";
  CComQIPtr<IZorOrderHistory> record(object);
  if (!record) return "history=present";
  return "event=" + Value(record.p, &IZorOrderHistory::get_Event, BstrText) + " account=" + OwnerKey(record.p) +
         " symbol=" + Value(record.p, &IZorOrderHistory::get_Symbol, BstrText) +
         " quantity=" + Value(record.p, &IZorOrderHistory::get_Quantity, LongText) +
         " price=" + Value(record.p, &IZorOrderHistory::get_Price, DoubleText);
}
