// The ticket's order: read from its fields, checked, and sent through the
// order client of the session objects the thread's controls share.
#include "CZorSmOE.h"
#include "TicketText.h"
#include "com/atlbstr.h"
#include "com/bstr.h"
#include "ui/controls.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"

using namespace zorsmoe;

namespace {
// Turns the ticket's fields into one immediate-or-cancel limit order. Place checks symbol and
// price, quantity, account, session and route in that order, and the first that is missing ends it
// through Refuse. The session is looked up anew in each method and may be null.
constexpr LONG kBuy = 10000, kSell = 10001;
constexpr LONG kLimit = 10030, kImmediateOrCancel = 10010, kNormalVolume = 10046;
constexpr LONG kUsePreference = -1;  // price versus speed: the user's setting
constexpr const char* kForexMarket = "FX";

CSharedCOMPtrs* Session() { return CActiveXDocControl::tsm_ComPtrs; }
}  // namespace

// The session's own accounts win, and the order client is asked only when there are none. The
// result is null without a session or either source.
CComPtr<IZorAccounts> CZorSmOE::SessionAccounts() {
  CComPtr<IZorAccounts> all;
  CSharedCOMPtrs* shared = Session();
  if (!shared) return all;
  if (shared->m_spAccounts)
    all = shared->m_spAccounts;
  else if (shared->m_spOrderClient)
    shared->m_spOrderClient->get_Accounts(&all.p);
  return all;
}

LONG CZorSmOE::DefaultQuantity() {
  CSharedCOMPtrs* shared = Session();
  LONG quantity = 0;
  // A stored quantity of 0 or less counts as no setting, like a failed read.
  if (!shared || !shared->m_spPrefs || FAILED(shared->m_spPrefs->get_DefaultQty(stForex, &quantity)) || quantity <= 0)
    quantity = kDefaultQuantity;
  return quantity;
}

// Returns false in every case, so that Place can show the reason and leave in one statement.
bool CZorSmOE::Refuse(const std::string& why) {
  SetStatus(why);
  CHookedMsgBox::DoMessageBox(CBrandedResources::GetAppName().c_str(), why.c_str(), MB_OK | MB_ICONWARNING, 0, 0,
                              nullptr);
  return false;
}

bool CZorSmOE::Place() {
  const std::string symbol = m_hWnd ? FieldText(kSymbolField) : m_strSymbol;
  double price = 0;
  // With a window the typed text counts; without one the stored price does, and it must be above
  // 0.
  const bool priced = m_hWnd ? ParsePrice(FieldText(kPriceField), &price) : (price = m_dPrice) > 0;
  if (symbol.empty() || !priced) return Refuse("Click a bid or an ask on the board first.");
  LONG quantity = 0;
  if (!ParseQuantity(FieldText(kQuantityField), &quantity)) return Refuse("Enter a quantity above 0.");
  if (!m_spAccount) return Refuse("Select an account first.");
  CSharedCOMPtrs* shared = Session();
  if (!shared || !shared->m_spOrderClient) return Refuse("No order session.");
  CComBSTR route;
  if (shared->m_spPrefs) shared->m_spPrefs->get_OrderRoute(CComBSTR(kForexMarket), &route);
  // Without preferences the route stays null, so null and empty are both refused.
  if (!route.m_str || !*route.m_str) return Refuse("No route for forex orders.");
  // Entry 1 of the side list means sell, so the order of that list must stay in step with this
  // test.
  const bool sell = ::SendMessage(Field(kSideField), CB_GETCURSEL, 0, 0) == 1;
  CComBSTR message;
  VARIANT_BOOL sent = VARIANT_FALSE;
  const HRESULT hr = shared->m_spOrderClient->Submit(
      sell ? kSell : kBuy, quantity, CComBSTR(symbol.c_str()), price, 0, kImmediateOrCancel, 0, kLimit,
      kNormalVolume, 0, m_spAccount, route, CComBSTR(""), 0, 0, 0, 0, 0, 0, 0, 0, kUsePreference, &message, &sent);
  const std::string text = message.m_str ? ZorUtf8FromBstr(message) : std::string();
  // A successful call is not enough, as the client reports through sent whether the order went
  // out. Its own message is preferred to the general one.
  if (FAILED(hr) || sent != VARIANT_TRUE) return Refuse(text.empty() ? "The order was not sent." : text);
  SetStatus(text);
  return true;
}
