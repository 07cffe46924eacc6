// Brings each order-server message into one shape before it is dispatched:
// the account split into its parts and written with ';', the tracked order
// number, the replace-related types, the client's order-type codes and the
// history's event text; and the helpers that feed these fields (contracts
// ahead, the local API's account, order option flags, valid routes, routing
// notices). Queue thread, except GetAccountFromMessage, HasFlag and
// AddValidRoute, which the local API's thread calls too.
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unordered_map>

#include "CLock.h"
#include "CZorOrderClient.h"
#include "CZorRoutes.h"
#include "MessageFields.h"
#include "SymbolHelpers.h"
#include "TradingState.h"
#include "com/atlbstr.h"
#include "com/safearray.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"

using namespace orderfields;

namespace {

// These codes are written into kOrderType by RemapOrderType and compared again in SetEventString.
// RemapOrderType also relies on the numbering: kLimit to kStopLimit must stay consecutive, because
// it tests them as one range.
enum : int32_t {
  kLimit = 10030,
  kMarket = 10031,
  kStop = 10032,
  kStopLimit = 10033,
  kTrailing = 10034,
  kCond = 10035,
  kCondStopLimit = 10036,
  kThresholdTrigger = 10037,
  kMarketOnOpen = 10038,
  kReserve = 10040,
  kDiscretionary = 10043,
  kReserveDiscretionary = 10044,
  kLimitOnOpen = 10056,
};
constexpr int32_t kStatusSuspended = 30069;

// Special order names the server carries in the text field.
const std::unordered_map<std::string, int32_t>& SpecialOrderNames() {
  // Built on the first call and shared afterwards; nothing changes it once built, so lookups need
  // no lock. COND is missing on purpose of the lookup: its code depends on the type received, so
  // RemapOrderType handles it before searching here.
  static const std::unordered_map<std::string, int32_t> names = {
      {"TTOLMT", 10050}, {"TTOMKT", 10051}, {"TTORSV", 10052}, {"TTOSTP", 10053}, {"TRLLMT", 10054},
      {"TRLMKT", 10055}, {"STPLMT", 10064}, {"TRLSTP", 10065}, {"TTOSLT", 10067}, {"TRLSLT", 10068},
  };
  return names;
}

// The routes each trade permission bit stands for, in the order they are added.
struct PermissionRoutes {
  // An entry holds at most two route names. A null first name marks the branded route, whose name
  // is known only at run time; a null second name means the bit stands for one route.
  ULONG bit;
  const char* routes[2];
};
constexpr PermissionRoutes kPermissionRoutes[] = {
    {0x200, {"CNQ1", nullptr}},     {0x4000, {"ARCA", nullptr}},    {0x8000, {"REDI", nullptr}},
    {0x10000, {nullptr, nullptr}},  // the branded route
    {0x80000, {"BRUT", nullptr}},   {0x40000, {"OES", nullptr}},    {0x200000, {"ISLD", "INET"}},
    {0x400000, {"SOES", nullptr}},  {0x1000000, {"DEMO", nullptr}}, {0x4000000, {"TSX", nullptr}},
    {0x800, {"OTCX", nullptr}},     {0x20000000, {"ZORR", nullptr}},
};

// Counts for the whole process, not per client, and feeds only the trace line in TranslateMessage.
std::atomic<int32_t> g_ordersChangedToReplace{0};

void ReplaceAll(std::string& text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
}

// 1010 and 1028 of a replace-related reject: the order the client tracks
// becomes 1010, the server's own number 1028.
void SwapToTrackedOrder(ZORMessage& msg) {
  // Both numbers are read before either field is written, since kOrigToken is a possible source as
  // well as a target. With order number 900 and token 800, the message leaves with 800 and 900. If
  // a reference number 700 is present it wins over the token, giving 700 and 900.
  std::string current = Text(msg, kOrderNumber);
  std::string tracked = Has(msg, kRefOrderNumber) ? Text(msg, kRefOrderNumber) : Text(msg, kOrigToken);
  msg.SetMessageField(kOrderNumber, tracked);
  msg.SetMessageField(kOrigToken, current);
}

}  // namespace

// Records which order number a reference number belongs to. It has to see the message before
// UpdateOrderWithInfo does, because that method overwrites kOrderNumber with the reference number
// and the entry would then map the number to itself. A later message with the same reference
// replaces the earlier entry.
void CZorOrderClient::UpdateOriginalMap(ZORMessage& msg) {
  switch (msg.GetMessageType()) {
    case 'A':
    case 'O':
    case 'W':
    case 'Z':
      if (Has(msg, kRefOrderNumber)) {
        CLock lock(m_csOrderMaps, TRUE);
        m_mapAliases[Text(msg, kRefOrderNumber)] = Text(msg, kOrderNumber);
      }
      break;
    default: break;
  }
}

// Expects the account still in its ':' form, so it must run once per message. On a second pass no
// ':' is left to split at, and the whole "1;2;3;4" would land in kBank.
void CZorOrderClient::UpdateOrderWithInfo(ZORMessage& msg) {
  if (const ZORField* field = Find(msg, kAccount)) {
    std::string account;
    field->GetValue(account);
    // Empty parts keep their place: "1::3" is bank 1, no branch, customer 3.
    static constexpr int32_t kParts[] = {kBank, kBranch, kCustomer, kAccountNo};
    size_t start = 0;
    for (int32_t part : kParts) {
      // Passing the end means the parts have run out, and the remaining fields are left as they
      // were. "1:2" sets bank 1 and branch 2, then start is 4 against a length of 3. "1:" still
      // sets an empty branch, because start equals the length there and is not beyond it.
      if (start > account.size()) break;
      size_t end = account.find(':', start);
      if (end == std::string::npos) end = account.size();
      msg.SetMessageField(part, account.substr(start, end - start));
      start = end + 1;
    }
    // Done after the split, which searches for ':'. A fifth part would get no field of its own but
    // stays in the rewritten account text.
    ReplaceAll(account, ':', ';');
    msg.SetMessageField(kAccount, account);
  }
  // A replace keeps its own order number. This also covers an 'O' that TranslateMessage has
  // already turned into a 'T'. The account has been split by now for every type.
  if (msg.GetMessageType() == 'T') return;
  if (const ZORField* ref = Find(msg, kRefOrderNumber)) {
    std::string value;
    ref->GetValue(value);
    msg.SetMessageField(kOrderNumber, value);
  }
}

// Changes the message in place and is meant for one pass. A 'J' that stays a 'J' would have its
// order numbers swapped again by a second call.
void CZorOrderClient::TranslateMessage(ZORMessage& msg) {
  switch (msg.GetMessageType()) {
    case 'A':
    case 'S':
    case 'T':
    case 'U':
    case 'W': RemapOrderType(msg); break;
    case 'O':
      // An order that names an original token takes the place of an earlier one, so it goes on as
      // a replace. Its order type still needs the same remapping as a new order's.
      if (HasText(msg, kOrigToken)) {
        msg.SetMessageType('T');
        zd_sev_msg(ZD_TRACE, "Orderplace changed to replace: %d times", ++g_ordersChangedToReplace);
      }
      RemapOrderType(msg);
      break;
    case 'J':
      // The numbers are swapped for a rejected cancel as well as a rejected replace; only the
      // response code 2 decides whether the type becomes 'V'.
      if (Has(msg, kOrigToken)) SwapToTrackedOrder(msg);
      if (Has(msg, kCxlRejResponseTo) && Int(msg, kCxlRejResponseTo) == 2) msg.SetMessageType('V');
      break;
    case 'R':
      // A reject carrying an original token concerns a replace. One without it is a plain order
      // reject and keeps both its type and its numbers.
      if (Has(msg, kOrigToken)) {
        msg.SetMessageType('V');
        SwapToTrackedOrder(msg);
      }
      break;
    case 'X': msg.UnSetField(kOrigToken); break;
    default: break;
  }
}

// Works in two stages: quantities, discretion and kPrefMMID first, then the special names in
// kText. Both test the type as received, so a name in the text overrides what the first stage
// chose. A limit with a display quantity becomes 10040, but with the text "TTOLMT" it ends as
// 10050.
void CZorOrderClient::RemapOrderType(ZORMessage& msg) {
  const int32_t received = Int(msg, kOrderType);
  if (received == kLimit) {
    int32_t remapped = 0;
    if (Int(msg, kDisplayQty) != 0) remapped = kReserve;
    if (Has(msg, kDiscretionOffset) && Double(msg, kDiscretionOffset) != 0.0) {
      // Needs the reserve check above to have run, since it combines with that result. A limit at
      // 25.00 with offset 0.05 becomes 10043 with a discretion price of 25.05; with a display
      // quantity too it becomes 10044.
      remapped = remapped == kReserve ? kReserveDiscretionary : kDiscretionary;
      msg.SetMessageField(kDiscretionPrice, Double(msg, kPrice) + Double(msg, kDiscretionOffset));
    }
    // Comes last so that limit-on-open wins over reserve and discretionary. The mark is removed
    // once the type expresses it; a discretion price set above stays.
    if (TextIs(msg, kPrefMMID, "OPN")) {
      remapped = kLimitOnOpen;
      msg.UnSetField(kPrefMMID);
    }
    if (remapped) msg.SetMessageField(kOrderType, remapped);
  } else if (received == kMarket && TextIs(msg, kPrefMMID, "OPN")) {
    msg.SetMessageField(kOrderType, static_cast<int32_t>(kMarketOnOpen));
    msg.UnSetField(kPrefMMID);
  } else if (received == kStopLimit && TextIs(msg, kPrefMMID, "OCO")) {
    msg.SetMessageField(kOrderType, static_cast<int32_t>(kThresholdTrigger));
    msg.UnSetField(kPrefMMID);
  }
  // Only limit, market, stop, stop-limit and reserve orders have their text read as an order name.
  // For other types the text is left alone.
  const bool plain = (received >= kLimit && received <= kStopLimit) || received == kReserve;
  if (!plain || !HasText(msg, kText)) return;
  const std::string text = Text(msg, kText);
  if (text == "COND") {
    // The received type matters here, not the current one: a stop-limit that the "OCO" mark just
    // turned into 10037 still becomes 10036. The other plain types become 10035.
    msg.SetMessageField(kOrderType, static_cast<int32_t>(received == kStopLimit ? kCondStopLimit : kCond));
    msg.UnSetField(kText);
    return;
  }
  const auto& names = SpecialOrderNames();
  auto special = names.find(text);
  // Text that is no known name is ordinary text, so it stays in the message and the type stands.
  if (special == names.end()) return;
  msg.SetMessageField(kOrderType, special->second);
  msg.UnSetField(kText);
}

// The text follows the message type as it is now, so a 'J' or 'R' that TranslateMessage made a 'V'
// reads as a replace reject. Types without a case leave kEventText untouched.
void CZorOrderClient::SetEventString(ZORMessage& msg) {
  const char* text = nullptr;
  switch (msg.GetMessageType()) {
    case '6': text = "Business Reject"; break;
    case 'A': text = "Live"; break;
    case 'C': text = "Cancel"; break;
    case 'E': text = "Executed"; break;
    case 'H': text = "Trade Break"; break;
    case 'I': text = "Price Update"; break;
    case 'J': text = "Cancel Reject"; break;
    case 'O': text = "Enter"; break;
    case 'R': text = "Order Reject"; break;
    case 'S': text = "Suspended"; break;
    case 'T': text = "Replace"; break;
    case 'U': text = "Session Open"; break;
    case 'V': text = "Replace Reject"; break;
    case 'W': {
      const int32_t type = Int(msg, kOrderType);
      // Suspension is tested first and hides the order type. Otherwise a stop, stop-limit,
      // trailing or threshold order reads "Enter", and for example a limit reads "Live".
      if (Int(msg, kOrderStatus) == kStatusSuspended) text = "Suspended";
      else if (type == kStop || type == kStopLimit || type == kTrailing || type == kThresholdTrigger) text = "Enter";
      else text = "Live";
      break;
    }
    case 'X': text = HasText(msg, kOrigToken) ? "Successfully Replaced" : "Order Cancelled"; break;
    case 'Z': text = "Accepted"; break;
    default: return;
  }
  msg.SetMessageField(kEventText, text);
}

// Adds the size already quoted at the order's price, for futures only. The listed types include
// codes that RemapOrderType assigns, such as 10050 and 10056, so it looks at the type as remapped.
// Without quotes or on a failed lookup the message is unchanged.
void CZorOrderClient::CheckContractSize(ZORMessage& msg) {
  const std::string symbol = Text(msg, kSymbol);
  if (!IsFutureSymbol(symbol.c_str())) return;
  switch (Int(msg, kOrderType)) {
    case 10030:
    case 10050:
    case 10054:
    case 10056:
    case 10057:
    case 10064: break;
    default: return;
  }
  CComPtr<IZorQuotes> quotes = GetQuotes();
  if (!quotes) return;
  // Side 10000 is counted against the bid, and every other value against the ask.
  const enumMarketSide side = Int(msg, kSide) == 10000 ? msBid : msAsk;
  CComBSTR bstr(symbol.c_str());
  LONG ahead = 0;
  if (FAILED(quotes->GetCachedAggregateLevel2Size(bstr, Double(msg, kPrice), side, &ahead))) return;
  // A missing field therefore means either nothing ahead or no answer, and readers cannot tell the
  // two apart.
  if (ahead > 0) msg.SetMessageField(kContractsAhead, static_cast<int32_t>(ahead));
}

// Looks the account up by its parts, then by the ';' text, then takes the default. The default
// serves only messages that name no account: a name that is not found gives none. S_OK is returned
// even then, so callers must check the result for null.
HRESULT CZorOrderClient::GetAccountFromMessage(ZORMessage& msg, IZorAccount** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  ITradingAccounts* accounts = m_trading.accounts;
  TradingAccountPtr account;
  if (Has(msg, kBank)) {
    const std::string bank = Text(msg, kBank), branch = Text(msg, kBranch), customer = Text(msg, kCustomer),
                      number = Text(msg, kAccountNo);
    account = accounts->Find(bank, branch, customer, number);
    if (!account)
      zd_sev_msg(ZD_WARNING, "Recd API: Invalid Account(%s;%s;%s;%s)!", bank.c_str(), branch.c_str(),
                 customer.c_str(), number.c_str());
  } else if (Has(msg, kAccount)) {
    const std::string key = Text(msg, kAccount);
    account = accounts->FindBySemiDelimited(key);
    if (!account) zd_sev_msg(ZD_WARNING, "Recd API: Invalid Account(%s)!", key.c_str());
  } else {
    account = accounts->DefaultAccount();
    if (!account)
      zd_msg(ZD_WARNING, "Recd API: ACCT_BRANCH not specified, DEFAULT ACCT UNAVAILABLE!");
    else
      zd_sev_msg(ZD_INFO, "Recd API: ACCT_BRANCH not specified, using default acct(%s)",
                 account->GetSemiDelimited().c_str());
  }
  if (account) {
    if (IZorAccount* face = account->GetZorAccount()) {
      // The caller gets a reference of its own, independent of the local account pointer, and has
      // to release it.
      face->AddRef();
      *result = face;
    }
  }
  return S_OK;
}

// The name must include its separator, because the number is read straight after it. In "A=1;B=25"
// the name "B=" gives 25, while "B" would leave "=25" and give 0. A flag that is present without
// digits also gives 0; the default is only for an absent one.
int CZorOrderClient::HasFlag(const std::string* flags, const char* name, int defaultValue) {
  if (!flags || !name) return defaultValue;
  size_t at = flags->find(name);
  if (at == std::string::npos) return defaultValue;
  at += std::strlen(name);
  size_t end = flags->find(';', at);
  // atoi's reading: optional spaces and sign, then the leading digits.
  return std::atoi(flags->substr(at, end == std::string::npos ? std::string::npos : end - at).c_str());
}

// The name "*" expands into a list of routes, each added by a recursive call that goes through the
// locked find-and-add below. The lock is not held while the list is being gathered.
void CZorOrderClient::AddValidRoute(const char* name) {
  if (!name) return;
  zd_sev_msg(ZD_TRACE, "CZorOrderClient::AddValidRoute %s", name);
  if (strcasecmp(name, "*") == 0) {
    if (zd_getBooleanValue("CORVINTAL", "RouteInfo", false)) {
      std::vector<std::string> routes;
      GetAllRoutesFromPrefs(routes);
      for (const std::string& route : routes)
        if (!route.empty() && route != "*") AddValidRoute(route.c_str());
      return;
    }
    const ULONG perms = m_ulTradePerms.load();
    for (const PermissionRoutes& entry : kPermissionRoutes) {
      if (!(perms & entry.bit)) continue;
      if (!entry.routes[0]) {
        AddValidRoute(CBrandedResources::GetZORXName().c_str());
        continue;
      }
      for (const char* route : entry.routes)
        if (route) AddValidRoute(route);
    }
    return;
  }
  if (!m_pRoutes) return;
  // The local API's thread adds routes too: one find-and-add at a time.
  TAutoLock<CZorRoutes> lock(m_pRoutes);
  CComBSTR bstr(name);
  CComPtr<IZorRoute> known;
  // Adding only unknown routes lets the same name arrive repeatedly, from the permissions and from
  // the API, without a second entry.
  m_pRoutes->Find(bstr, &known);
  if (!known) m_pRoutes->Add(name);
}

// Leaves the list empty when the preferences cannot be reached, so callers cannot tell a failure
// from having no routes.
void CZorOrderClient::GetAllRoutesFromPrefs(std::vector<std::string>& out) {
  out.clear();
  CComPtr<IZorPrefs> prefs = GetPrefs();
  if (!prefs) return;
  CComPtr<IZorPrefsPriv> priv;
  if (FAILED(prefs.QueryInterface(&priv)) || !priv) return;
  SAFEARRAY* routes = nullptr;
  if (FAILED(priv->GetAllRoutes(&routes)) || !routes) return;
  // These bounds describe an empty range, so the loop does nothing when the array is not
  // one-dimensional. The array is still destroyed below.
  LONG lower = 0, upper = -1;
  if (SafeArrayGetDim(routes) == 1 && SUCCEEDED(SafeArrayGetLBound(routes, 1, &lower)) &&
      SUCCEEDED(SafeArrayGetUBound(routes, 1, &upper))) {
    for (LONG i = lower; i <= upper; ++i) {
      BSTR route = nullptr;
      if (FAILED(SafeArrayGetElement(routes, &i, &route))) continue;
      // SafeArrayGetElement hands out a copy of the string, which has to be freed here separately
      // from the array.
      out.push_back(ZorUtf8FromBstr(route));
      SysFreeString(route);
    }
  }
  SafeArrayDestroy(routes);
}

void CZorOrderClient::UpdateRoutingStatus(const std::string& routingId, const std::string& headline,
                                          BOOL available) {
  m_trading.accounts->UpdateRoutingStatus(routingId, available != FALSE);
  if (!IsAdmin()) return;
  // The account state above is updated in any case; only the alert is held back. Until the first
  // logon has succeeded, "available" notices raise none, while a loss of routing is still reported
  // to an admin.
  if (available && !m_bInitialLogonSucceed.load()) return;
  m_trading.alerts->AddAlert(headline, 30012, 30000);
}
