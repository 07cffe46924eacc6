// The administrative operations of IZorOrderClientPriv: each reads what it
// needs from the order, account or history record (and from its dialog and
// the user's Yes), then sends one line over the administrative channel. All
// run on the caller's thread. An operation that sent nothing answers a
// failure: E_ACCESSDENIED without the right, E_POINTER for a missing
// argument, E_INVALIDARG for an order or record without account, an order
// number no open order has, or a refused field, E_ABORT when the user
// cancelled or declined, E_FAIL when the channel could not take the line.
#include <string>

#include "AdminDialogs.h"
#include "CZorAccount.h"
#include "CZorAdminChannel.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "SymbolHelpers.h"
#include "TextFormat.h"
#include "com/atlbstr.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CMapFidToCaption.h"

namespace {

// The account's own lock for the length of one send, when the account is ours.
class AccountLock {
 public:
  explicit AccountLock(IZorAccount* account) : m_account(CZorAccount::FromInterface(account)) {
    if (m_account) m_account->Lock();
  }
  ~AccountLock() {
    if (m_account) m_account->Unlock();
  }
  AccountLock(const AccountLock&) = delete;
  AccountLock& operator=(const AccountLock&) = delete;

 private:
  CZorAccount* m_account;
};

template <class Getter>
std::string Text(Getter get) {
  CComBSTR text;
  return SUCCEEDED(get(&text)) ? text.ToUtf8() : std::string();
}

AdminAccount PartsOf(IZorAccount* a) {
  return AdminAccount{Text([&](BSTR* t) { return a->get_Bank(t); }), Text([&](BSTR* t) { return a->get_Branch(t); }),
                      Text([&](BSTR* t) { return a->get_Customer(t); }),
                      Text([&](BSTR* t) { return a->get_Account(t); })};
}

std::string NameOf(IZorAccount* a) {
  return Text([&](BSTR* t) { return a->get_SemiDelimited(t); });
}

// What the commands take from an open order.
struct OrderFields {
  std::string number, symbol;
  LONG side = 0;
};

OrderFields FieldsOf(IZorOpenOrder* order) {
  OrderFields f;
  f.number = Text([&](BSTR* t) { return order->get_OrderNumber(t); });
  f.symbol = Text([&](BSTR* t) { return order->get_Symbol(t); });
  order->get_BuySell(&f.side);
  return f;
}

template <class Source>
CComPtr<IZorAccount> AccountOf(Source* source) {
  CComPtr<IZorAccount> account;
  if (FAILED(source->get_Account(&account))) account.Release();
  return account;
}

// A Yes/No question; silent mode shows nothing and answers OK, a No.
bool UserSaysYes(const std::string& question) {
  return ZorOrdersMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::string PriceText(double price, int decimals = -2) {
  char text[48] = {};
  if (decimals == -2)
    ZOR_FormatPrice(price, text, sizeof text - 1);
  else
    ZOR_FormatPriceEx(price, text, sizeof text - 1, decimals);
  return text;
}

HRESULT Logged(HRESULT hr, const char* failure) {
  if (FAILED(hr)) zd_msg(ZD_INFO, failure);
  return hr;
}

// An order's command without dialog or question: its account's parts and the
// order's fields under the account's lock.
template <class Send>
HRESULT SendForOrder(bool admin, IZorOpenOrder* order, const char* failure, Send send) {
  if (!admin) return E_ACCESSDENIED;
  if (!order) return E_POINTER;
  CComPtr<IZorAccount> account = AccountOf(order);
  if (!account) return E_INVALIDARG;
  AccountLock lock(account);
  return Logged(send(PartsOf(account), FieldsOf(order)), failure);
}

}  // namespace

HRESULT CZorOrderClient::FillOrder(IZorOpenOrder* order) {
  if (!IsAdmin()) return E_ACCESSDENIED;
  if (!order) return E_POINTER;
  CComPtr<IZorAccount> account = AccountOf(order);
  if (!account) return E_INVALIDARG;
  LONG quantity = 0;
  double price = 0;
  if (!m_trading.adminDialogs->FillOrder(order, quantity, price)) return E_ABORT;
  const OrderFields f = FieldsOf(order);
  const std::string priceText = PriceText(price, GetMinDecPlaces(f.symbol.c_str()));
  if (!UserSaysYes(FormatText("Fill Order #%s in account %s:\n%d at %s?", f.number.c_str(), NameOf(account).c_str(),
                              static_cast<int>(quantity), priceText.c_str())))
    return E_ABORT;
  AccountLock lock(account);
  return Logged(m_pAdminChannel->AdminSendGiveFill(PartsOf(account), f.number, f.side, f.symbol, quantity, price),
                "AdminSendGiveFill failed.");
}

HRESULT CZorOrderClient::GiveOut(IZorOpenOrder* order) {
  return SendForOrder(IsAdmin(), order, "AdminSendGiveOut failed.", [&](const AdminAccount& a, const OrderFields& f) {
    return m_pAdminChannel->AdminSendGiveOut(a, f.number, f.side, f.symbol);
  });
}

HRESULT CZorOrderClient::CreateOut(IZorOpenOrder* order) {
  return SendForOrder(IsAdmin(), order, "AdminCreateOut failure.", [&](const AdminAccount& a, const OrderFields& f) {
    return m_pAdminChannel->AdminSendCreateOut(a, f.number, f.side, f.symbol);
  });
}

HRESULT CZorOrderClient::GiveBalanceCredit(IZorAccount* account) {
  if (!IsAdmin()) return E_ACCESSDENIED;
  if (!account) return E_POINTER;
  const std::string name = NameOf(account);
  double credit = 0;
  if (!m_trading.adminDialogs->BalanceCredit(name, credit)) return E_ABORT;
  if (!UserSaysYes(FormatText("Give balance credit of $%s in account %s?", PriceText(credit).c_str(), name.c_str())))
    return E_ABORT;
  AccountLock lock(account);
  return Logged(m_pAdminChannel->AdminSendChangeCredits(PartsOf(account), credit), "AdminSendChangeCredits failed.");
}

HRESULT CZorOrderClient::GivePosition(IZorAccount* account) {
  if (!IsAdmin()) return E_ACCESSDENIED;
  if (!account) return E_POINTER;
  const std::string name = NameOf(account);
  GivePositionEntry e;
  if (!m_trading.adminDialogs->GivePosition(name, e)) return E_ABORT;
  std::string quantityText = FormatText("%d", static_cast<int>(e.quantity));
  if (IsForexSymbol(e.symbol)) {
    const double lots = ForexTrueQtyToLots(e.quantity);
    quantityText += "(" + FormatPlainG(lots) + (lots > 1 ? " Lots)" : " Lot)");
  }
  if (!UserSaysYes(FormatText("Give position in account %s\n%s %s %s at %s on %s with %s?", name.c_str(),
                              CMapFidToCaption::GetStaticMap()[e.side], quantityText.c_str(), e.symbol.c_str(),
                              PriceText(e.price).c_str(), e.route.c_str(), e.contra.c_str())))
    return E_ABORT;
  AccountLock lock(account);
  return Logged(m_pAdminChannel->AdminSendGivePosition(PartsOf(account), e.side, e.quantity, e.symbol, e.price, e.route,
                                                       e.refOrdId, e.contra),
                "SendGivePosition failed.");
}

HRESULT CZorOrderClient::GiveOrderPosition(IZorAccount* account, LONG side, LONG quantity, BSTR symbol, double price,
                                           BSTR route, BSTR refOrdId, BSTR contra) {
  if (!account) return E_POINTER;
  AccountLock lock(account);
  return Logged(m_pAdminChannel->AdminSendGivePosition(PartsOf(account), side, quantity, ZorUtf8FromBstr(symbol), price,
                                                       ZorUtf8FromBstr(route), ZorUtf8FromBstr(refOrdId),
                                                       ZorUtf8FromBstr(contra)),
                "SendGivePosition failure.");
}

HRESULT CZorOrderClient::DoAllocation(IZorAccount* from, LONG fromSide, IZorAccount* to, LONG toSide, BSTR symbol,
                                      double price, LONG quantity) {
  if (!IsPermedForAdminChannel()) return E_ACCESSDENIED;
  if (!from || !to) return E_POINTER;
  const HRESULT hr = m_pAdminChannel->AdminSendAllocation(NameOf(from), fromSide, NameOf(to), toSide,
                                                          ZorUtf8FromBstr(symbol), price, quantity);
  // Hosts read S_FALSE as the line sent; what sent nothing is a failure.
  return hr == S_OK ? S_FALSE : hr;
}

HRESULT CZorOrderClient::TradeBreak(IZorOrderHistory* record) {
  if (!IsPermedForAdminChannel()) return E_ACCESSDENIED;
  if (!record) return E_POINTER;
  std::string reason;
  if (!m_trading.adminDialogs->TradeBreak(record, reason)) return E_ABORT;
  CComPtr<IZorAccount> account = AccountOf(record);
  if (!account) return E_INVALIDARG;
  AccountLock lock(account);
  LONG side = 0, quantity = 0, execId = 0;
  double price = 0;
  record->get_BuySell(&side);
  record->get_Quantity(&quantity);
  record->get_Price(&price);
  record->get_ExecId(&execId);
  const std::string symbol = Text([&](BSTR* t) { return record->get_Symbol(t); });
  return Logged(m_pAdminChannel->AdminSendTradeBreak(PartsOf(account), symbol, side, quantity, price, execId, reason),
                "AdminSendTradeBreak failure.");
}

HRESULT CZorOrderClient::SuspendOrSpin(BSTR orderNumber, bool suspend) {
  const char* name = suspend ? "Suspend" : "Spin";
  CComPtr<IZorOpenOrders> orders;
  CComPtr<IZorOpenOrder> order;
  if (FAILED(get_OpenOrders(&orders)) || !orders || FAILED(orders->FindByOrderNumber(orderNumber, &order)) || !order) {
    zd_sev_msg(ZD_INFO, "%s failure -- unable to find orderid %s.", name, ZorUtf8FromBstr(orderNumber).c_str());
    return E_INVALIDARG;
  }
  CComPtr<IZorAccount> account = AccountOf(order.p);
  if (!account) return E_INVALIDARG;
  AccountLock lock(account);
  const std::string number = ZorUtf8FromBstr(orderNumber);
  const HRESULT hr = suspend ? m_pAdminChannel->AdminSendSuspend(PartsOf(account), number)
                             : m_pAdminChannel->AdminSendSpin(PartsOf(account), number);
  if (FAILED(hr)) zd_sev_msg(ZD_INFO, "%s failure.", name);
  return hr;
}

HRESULT CZorOrderClient::Suspend(BSTR orderNumber) { return SuspendOrSpin(orderNumber, true); }
HRESULT CZorOrderClient::Spin(BSTR orderNumber) { return SuspendOrSpin(orderNumber, false); }
