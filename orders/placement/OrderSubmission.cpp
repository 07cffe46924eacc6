// The steps of one Submit2 call around the order-type table: the record's
// checks, its message, the confirmation, the log line and the send.
#include "OrderSubmission.h"

#include <algorithm>
#include <cstdlib>

#include "BstrHelpers.h"
#include "CClientImpl.h"
#include "CExceptionMsg.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "CZorPositions.h"
#include "CZorRoutes.h"
#include "MessageFields.h"
#include "SymbolHelpers.h"
#include "TextFormat.h"
#include "com/atlbstr.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/SecurityType.h"

using namespace orderfields;

namespace {

constexpr LONG kBuy = 10000, kSell = 10001, kSellShort = 10002, kAccepted = 10003;
constexpr LONG kGTC = 10008, kIOC = 10010, kDay = 10011;
constexpr LONG kAllOrNone = 10047;

// The record's text trimmed of blanks.
std::string Trimmed(BSTR text) {
  std::string s = ZorUtf8FromBstr(text);
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The same made upper case.
std::string UpperTrimmed(BSTR text) {
  std::string s = Trimmed(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// ";" and "|" separate the items of the texts the record ends up in.
void RemoveSeparators(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ';' || c == '|'; }), text.end());
}

void TrimTrailing(std::string& text, char c) {
  while (!text.empty() && text.back() == c) text.pop_back();
}

// ApplyOrderType sets autoTrailing for these same four types; a type added in one place needs the
// other, or the message and the confirmation text disagree.
bool IsTrailingAutoClose(LONG type) { return type == 10054 || type == 10055 || type == 10065 || type == 10068; }

bool IsPositionCheckCustomer(LONG loginType) { return loginType == 30021 || loginType == 30022; }

}  // namespace

std::string OrderSubmission::Price(double value, int decimals) const {
  char buffer[64];
  ZOR_FormatPriceEx(value, buffer, sizeof buffer, decimals);
  return buffer;
}

void OrderSubmission::PutOwnText(const std::string& text) {
  if (m_strConfirm.empty()) m_strConfirm = text;
  else m_strConfirm += "\n" + text;
}

// Builds the records first and sends after the loop, so a refusal in the second of three records
// throws before a single order has gone out. Send tests readiness again, since the lock is free
// while a box waits.
void OrderSubmission::Run(COrderParamsSafeArray& orders, BSTR* result) {
  const LONG count = orders.GetSize();
  {
    CLock lock(m_client.m_csConnection, TRUE);
    if (!m_client.m_pClient) throw CExceptionMsg("Not ready.", 0);
  }
  if (m_flags.mat) m_strMatGroup = "MAT-" + m_client.GetNextUserToken();
  // Without preferences, or when reading the setting fails, no confirmation is asked for.
  // noConfirm and silent mode settle it before the preferences are looked at.
  m_bConfirm = !m_flags.noConfirm && !m_client.IsSilentMode() && [this] {
    VARIANT_BOOL on = VARIANT_FALSE;
    IZorPrefs* prefs = m_client.GetPrefs();
    return prefs && SUCCEEDED(prefs->get_ConfirmOrderPlace(&on)) && on != VARIANT_FALSE;
  }();

  // A SAFEARRAY need not start at 0. With lower bound 1 and two records the elements read are 1
  // and 2, while pass.index stays 0 and 1 for the steps that compare it with count.
  LONG lower = 0;
  SafeArrayGetLBound(orders.GetArray(), 1, &lower);
  for (LONG index = 0; index < count; ++index) {
    // Cleared before each record and set by BuildRecord or ApplyTwoLeg when another is to follow,
    // so a call without multi takes the first record and leaves the rest, two-leg orders apart.
    m_bContinue = false;
    Pass pass;
    pass.index = index;
    pass.params = &orders[lower + index];
    BuildRecord(pass, count);
    if (!m_bContinue) break;
  }

  if (m_flags.msgOnly) {
    SetBSTR(m_strConfirm, result);
    return;
  }
  if (m_client.IsCheckPendingMsg() && m_client.m_bMessagePending)
    throw CExceptionMsg("Message pending from server.", 1);
  Send(result);
}

void OrderSubmission::BuildRecord(Pass& pass, LONG count) {
  OrderParams& p = *pass.params;
  CZorDateTime activate(p.timeActivate), expire(p.timeExpire);
  m_messages.emplace_back();
  pass.msg = &m_messages.back();
  ZORMessage& msg = *pass.msg;

  pass.routeName = UpperTrimmed(p.bstrMarket);
  pass.symbol = UpperTrimmed(p.bstrSymbol);
  if (!p.pAcct) throw CExceptionMsg("Invalid account.", 1);
  {
    CComBSTR name(pass.routeName.c_str());
    if (m_client.m_pRoutes) m_client.m_pRoutes->Find(name, &pass.route);
  }
  if (!pass.route) throw CExceptionMsg("Invalid route.", 1);

  pass.securityType = GetSecurityType(pass.symbol.c_str());
  m_client.ValidateAcctSecurityType(p.pAcct, static_cast<enumSecurityType>(pass.securityType));

  const bool forex = pass.securityType == stForex;
  // prefText is filled for these types alone; for others it stays empty. Its case is kept, so the
  // later comparisons need an exact match.
  if ((forex && (p.lOrdType == 10030 || p.lOrdType == 10031)) ||
      (!forex && (p.lOrdType == 10030 || p.lOrdType == 10063)))
    pass.prefText = Trimmed(p.bstrPrefMMID);
  // The route and the security type were looked up with the separators still in; the message, the
  // confirmation and the log line get the text without them. The empty-symbol test further down
  // runs after this, so a symbol made of separators alone is refused as well.
  RemoveSeparators(pass.routeName);
  RemoveSeparators(pass.symbol);
  RemoveSeparators(pass.prefText);

  enumAcctState state = asUnloaded;
  p.pAcct->get_State(&state);
  if (state != asLoaded) throw CExceptionMsg("Account not loaded.", 1);
  {
    CComBSTR key;
    p.pAcct->get_SemiDelimited(&key);
    pass.account = key.ToUtf8();
  }

  pass.decimals = CZorOrderClient::GetMinDecPlaces(pass.symbol.c_str());
  if (pass.symbol.empty()) throw CExceptionMsg("Invalid symbol.", 1);

  if (p.lBuySell == kBuy) pass.buy = true;
  else if (p.lBuySell < kSell || p.lBuySell > kAccepted)
    throw CExceptionMsg::Format(m_flags.msgOnly ? 0 : 1, "Invalid buysell %d.", p.lBuySell);

  // Has to run before the message is filled: it may turn p.lBuySell from kSell to kSellShort, and
  // kSide, the confirmation and the log line read the value afterwards.
  CheckPosition(pass);
  CheckTimeInForce(pass);

  msg.SetMessageType('O');
  msg.SetMessageField(kToken, m_client.GetNextUserToken());
  msg.SetMessageField(kAccount, pass.account);
  msg.SetMessageField(kSymbol, pass.symbol);
  msg.SetMessageField(kSide, static_cast<int32_t>(p.lBuySell));
  msg.SetMessageField(kQuantity, static_cast<int32_t>(p.lVolume));
  msg.SetMessageField(1006, static_cast<int32_t>(p.lCapacity));
  msg.SetMessageField(kOrderType, static_cast<int32_t>(p.lOrdType));
  msg.SetMessageField(kPrice, p.dPrice);
  msg.SetMessageField(kTimeInForce, static_cast<int32_t>(p.lTif));
  if (p.lVolType == kAllOrNone) msg.SetMessageField(1008, static_cast<int32_t>(p.lVolType));
  if (m_flags.mat) msg.SetMessageField(1098, m_strMatGroup);

  pass.priceText = Price(p.dPrice, pass.decimals);
  pass.stopText = Price(p.dStopPrice, pass.decimals);
  pass.offsetText = Price(p.dPriceOther, pass.decimals);
  m_client.ValidateQuantity(static_cast<enumSecurityType>(pass.securityType), "", p.lVolume, 0, 1);

  ApplyOrderType(pass, count);
  // Types that close with a trailing stop or a stop market raise one of these switches instead of
  // writing the closing price themselves: an offset goes out as kPegDifference, a stop as
  // kStopPrice.
  if (pass.autoTrailing) msg.SetMessageField(kPegDifference, p.dPriceOther);
  else if (pass.autoStop) msg.SetMessageField(kStopPrice, p.dStopPrice);

  // Comes before ApplyRouteAndInstructions, which would otherwise send an option's expiration text
  // as kPrefMMID.
  if (pass.securityType == stOption) ApplyOptionFields(pass);
  m_client.ValidateTriggerTimes(p.lOrdType, pass.route, activate, expire);
  ApplyTriggerTimes(pass, activate, expire);
  if (pass.limitCheck) m_client.ValidatePrice("limit", p.dPrice, 0, 1);
  ApplyRouteAndInstructions(pass);

  if (m_flags.multi) m_bContinue = pass.index < count - 1;
  pass.last = !m_bContinue;
  WarnQuantity(pass);

  if (m_bConfirm || m_flags.msgOnly) {
    AssembleConfirmation(pass);
    if (m_flags.msgOnly) return;
    FinishConfirmation(pass);
  }

  m_client.UpdateOrderTimeInForce(msg);
  m_client.SetOrderTagAndCheckPrice(msg);
  WriteLogLine(pass);
  if (forex) {
    enumStopMethod method = smFirstTouch;
    IZorPrefs* prefs = m_client.GetPrefs();
    if (prefs && SUCCEEDED(prefs->get_ForexStopMethod(&method)) && method == 1) msg.SetExecInst('w');
  }
}

// Applies to two login types and not to omnibus accounts. A missing position table or a symbol
// without a position counts as no long position, so a Sell then becomes a Sell Short.
void OrderSubmission::CheckPosition(Pass& pass) {
  OrderParams& p = *pass.params;
  if (!IsPositionCheckCustomer(m_client.m_lLoginType.load())) return;
  VARIANT_BOOL omnibus = VARIANT_FALSE;
  p.pAcct->get_IsOmnibusAccount(&omnibus);
  if (omnibus != VARIANT_FALSE) return;

  bool noLongPosition = true;
  CComPtr<IZorPosition> position;
  if (m_client.m_pPositions) {
    CComBSTR symbol(pass.symbol.c_str());
    m_client.m_pPositions->Find(p.pAcct, symbol, &position);
  }
  if (position) {
    LONG aggregate = 0, pendingSell = 0, pendingBuy = 0;
    position->get_AggregatePosition(&aggregate);
    position->get_PendingSellShares(&pendingSell);
    position->get_PendingBuyShares(&pendingBuy);
    // The position's quantities come from the server: compared in 64 bits,
    // where no sum of them overflows.
    if (pass.securityType == stFuture || pass.securityType == stForex) {
      // A future or forex Sell stays a Sell while the long position less pending sells covers it:
      // with 300 held and 100 pending, 200 stays and 201 becomes Sell Short. Nothing is refused
      // here.
      if (p.lBuySell == kSell && int64_t{aggregate} - pendingSell - p.lVolume >= 0) noLongPosition = false;
    } else if (!pass.buy) {
      // Elsewhere one order may not pass through zero: with 300 held and 100 pending, selling 200
      // goes through and 201 is refused. At 0 or less there is nothing left to sell, and a Sell
      // turns short.
      const int64_t available = int64_t{aggregate} - pendingSell;
      if (available > 0) {
        noLongPosition = false;
        if (available < p.lVolume) throw CExceptionMsg("You may not cross from long to short.", 1);
      }
    } else {
      // The mirror case for a buy: short 300 with 100 pending leaves -200, so buying 200 passes
      // and 201 is refused.
      const int64_t covered = int64_t{aggregate} + pendingBuy;
      if (covered < 0 && -covered < p.lVolume) throw CExceptionMsg("You may not cross from short to long.", 1);
    }
  }
  if (noLongPosition && p.lBuySell == kSell) {
    p.lBuySell = kSellShort;
    zd_sev_msg(ZD_INFO, "No position in %s: auto-converting Sell to Sell Short", pass.symbol.c_str());
  }
}

void OrderSubmission::CheckTimeInForce(Pass& pass) {
  const LONG tif = pass.params->lTif;
  bool allowed = true;
  if (pass.securityType == stForex) {
    allowed = tif == kGTC || tif == kIOC || (tif == kDay && m_client.IsFXDayTIFAllowed());
  } else {
    VARIANT_BOOL ok = VARIANT_TRUE;
    // A route that cannot answer is taken to allow the time in force; just a clear no refuses it.
    allowed = FAILED(pass.route->IsAllowableTif(tif, &ok)) || ok != VARIANT_FALSE;
  }
  if (allowed) return;
  const char* caption = CMapFidToCaption::GetStaticMap()[tif];
  const std::string shown = *caption ? "[" + std::string(caption) + "]" : "[" + std::to_string(tif) + "]";
  throw CExceptionMsg::Format(1, "Invalid time in force %s.", shown.c_str());
}

void OrderSubmission::ApplyOptionFields(Pass& pass) {
  OrderParams& p = *pass.params;
  ZORMessage& msg = *pass.msg;
  if (pass.symbol.size() < 4) throw CExceptionMsg("Invalid symbol.", 1);
  msg.SetMessageField(kStrikePrice, p.dStrikePrice);
  // In the usual option month codes A to L are calls and M to X are puts, so the second-last
  // letter decides: L gives C, M gives P.
  msg.SetMessageField(2038, pass.symbol[pass.symbol.size() - 2] < 'M' ? "C" : "P");
  if (p.lExpMonth != 0 && p.lExpYear != 0) {
    if (p.lExpMonth < 1 || p.lExpMonth > 12)
      throw CExceptionMsg::Format(1, "Invalid expiration %02d/%04d.", p.lExpMonth, p.lExpYear);
    msg.SetMessageField(2036, static_cast<int32_t>(p.lExpMonth));
    msg.SetMessageField(2040, static_cast<int32_t>(p.lExpYear));
  } else if (pass.prefText.size() == 4) {
    const int32_t month = std::atoi(pass.prefText.substr(0, 2).c_str());
    const int32_t year = 2000 + std::atoi(pass.prefText.substr(2, 2).c_str());
    if (month < 1 || month > 12) throw CExceptionMsg::Format(1, "Invalid expiration %s.", pass.prefText.c_str());
    msg.SetMessageField(2036, month);
    msg.SetMessageField(2040, year);
  }
  pass.prefText.clear();
}

void OrderSubmission::ApplyTriggerTimes(Pass& pass, CZorDateTime& activate, CZorDateTime& expire) {
  VARIANT_BOOL timed = VARIANT_FALSE;
  if (FAILED(pass.route->get_AllowTimeTriggered(&timed)) || timed == VARIANT_FALSE) return;
  const struct {
    int32_t fid;
    DATE when;
  } times[] = {{kEffectiveTime, activate.GetDATE()}, {kExpireTime, expire.GetDATE()}};
  for (const auto& t : times) {
    if (t.when == 0) continue;
    DATE when = t.when;
    // A DATE counts days, so a value below 1 is a time without a day. The whole part of
    // GetTickCount's value is added to it: 0.5 with 45000.7 gives 45000.5, noon of that day.
    if (when < 1.0) when += static_cast<double>(static_cast<int64_t>(CZorDateTime::GetTickCount()));
    const std::string stamp = CZorDateTime::FormatFIXEasternTimestamp(when);
    pass.msg->SetMessageField(t.fid, stamp);
    if (!pass.triggerText.empty()) pass.triggerText += "^";
    pass.triggerText += std::to_string(t.fid) + "=" + stamp;
  }
}

void OrderSubmission::ApplyRouteAndInstructions(Pass& pass) {
  OrderParams& p = *pass.params;
  ZORMessage& msg = *pass.msg;
  msg.SetMessageField(kRoute, pass.routeName);
  if (pass.routeName == CBrandedResources::GetZORXName()) {
    // The record's own level wins when it is 0 to 10. Otherwise the preference is asked, and -1
    // marks that it gave none, so field 1041 is left out.
    LONG level = p.lPriceVsSpeed;
    if (level < 0 || level > 10) {
      IZorPrefs* prefs = m_client.GetPrefs();
      if (!prefs || FAILED(prefs->get_ZORXPriceVsSpeed(&level))) level = -1;
    }
    if (level >= 0 && level <= 10) msg.SetMessageField(1041, static_cast<int32_t>(level));
  }
  // For a user who is not an admin the text is dropped without an error. It is cleared in both
  // cases, or it would go out as kPrefMMID below.
  if (pass.prefText == "LIQ:Risk") {
    if (m_client.IsAdmin()) msg.SetMessageField(kText, "LIQ:Risk");
    pass.prefText.clear();
  } else if (pass.prefText == "PNP") {
    VARIANT_BOOL pnp = VARIANT_FALSE;
    pass.route->get_AllowForexPNP(&pnp);
    if (pnp == VARIANT_FALSE || pass.securityType != stForex || p.lOrdType != 10030)
      throw CExceptionMsg("PNP unavailable.", 1);
    msg.SetExecInst('6');
    pass.prefText.clear();
    pass.desc += " [PNP]";
  }
  if (!pass.prefText.empty()) msg.SetMessageField(kPrefMMID, pass.prefText);
}

void OrderSubmission::WarnQuantity(Pass& pass) {
  if (!pass.last || m_flags.multi || m_client.IsSilentMode() || m_messages.size() != 1) return;
  IZorPrefs* prefs = m_client.GetPrefs();
  LONG threshold = 0;
  const std::string symbol = orderfields::Text(m_messages.front(), kSymbol);
  if (!prefs ||
      FAILED(prefs->get_QuantityWarning(static_cast<enumSecurityType>(GetSecurityType(symbol.c_str())), &threshold)))
    return;
  const LONG quantity = pass.params->lVolume;
  // A quantity equal to the threshold passes: with a threshold of 1000 nothing is asked for 1000,
  // and 1001 brings up the box, whose default button is No.
  if (quantity <= threshold) return;
  const std::string text = FormatText(
      "Your quantity <b>[%d]</b> exceeds the currently configured quantity warning threshold of <b>[%d]</b>\n"
      "Would you still like to continue submitting this order?",
      quantity, threshold);
  if (ZorOrdersMessageBox(text.c_str(), MB_YESNO | MB_DEFBUTTON2) != IDYES)
    throw CExceptionMsg::Format(0, "Qty warning dismissed (%s=%d)", pass.symbol.c_str(), quantity);
}

void OrderSubmission::AssembleConfirmation(Pass& pass) {
  // Types that wrote their text through PutOwnText or ApplyTwoLeg cleared this switch; a standard
  // line here would repeat the order.
  if (!pass.standard) return;
  OrderParams& p = *pass.params;
  const LONG type = p.lOrdType;
  const std::string suffix = CZorOrderClient::FormatConfirmSuffix(type, *pass.msg, pass.prefText);
  std::string text;
  if (!m_flags.mat) {
    text = m_client.FormatStandardConfirm(p.lBuySell, p.lVolume, pass.symbol.c_str(), p.lTif, pass.desc.c_str(),
                                          pass.routeName.c_str(), suffix.c_str());
  } else {
    std::string autoClose;
    if (IsTrailingAutoClose(type))
      autoClose = "with Auto-closing Trailing Stop (" + pass.offsetText + " trailing offset).";
    else if (type == 10064)
      autoClose = "with Auto-closing Stop Market (" + pass.stopText + " stop).";
    text = m_client.FormatMatConfirm(m_strConfirm.empty(), pass.account.c_str(), p.lBuySell, p.lVolume,
                                     pass.symbol.c_str(), p.lTif, pass.desc.c_str(), type, autoClose.c_str(),
                                     pass.routeName.c_str(), suffix.c_str());
  }
  // A line feed only between records: the first record's line follows a
  // head its order type wrote (the multi-account threshold-triggered ones).
  if (pass.index > 0 && !m_strConfirm.empty()) m_strConfirm += "\n";
  m_strConfirm += text;
  if (m_flags.mat) return;
  if (IsTrailingAutoClose(type))
    m_strConfirm = "Place the following order?\n\n" + m_strConfirm + "\nwith Auto-closing Trailing Stop (" +
                   pass.offsetText + " trailing offset).";
  else if (type == 10064)
    m_strConfirm =
        "Place the following order?\n\n" + m_strConfirm + "\nwith Auto-closing Stop Market (" + pass.stopText + " stop).";
}

void OrderSubmission::FinishConfirmation(Pass& pass) {
  // The full stop goes first so that the sentence runs on into the account; the question step
  // below may then swap the new full stop for a question mark.
  if (pass.last && !m_flags.mat && m_client.Trading().accounts->GetCount() > 1) {
    TrimTrailing(m_strConfirm, '.');
    m_strConfirm += "\nin account " + pass.account + ".";
  }
  if (!m_flags.mat && pass.question) {
    TrimTrailing(m_strConfirm, '.');
    // Leaves one question mark for the whole text however many records added their own. Types
    // whose head carries a question mark clear pass.question, since this erase would take that
    // mark too.
    m_strConfirm.erase(std::remove(m_strConfirm.begin(), m_strConfirm.end(), '?'), m_strConfirm.end());
    m_strConfirm += "?";
  }
  if (pass.last && m_flags.mat) {
    TrimTrailing(m_strConfirm, '\n');
    m_strConfirm += "</lb>";
  }
  // One box on the last record covers the whole call. An answer other than Yes throws before Send,
  // so no order goes out.
  if (pass.last && m_bConfirm && ZorOrdersMessageBox(m_strConfirm.c_str(), MB_YESNO) != IDYES)
    throw CExceptionMsg("Confirmation dismissed.", 0);
}

void OrderSubmission::WriteLogLine(Pass& pass) {
  OrderParams& p = *pass.params;
  ZORMessage& msg = *pass.msg;
  double price = p.dPrice, bid = 0, ask = 0;
  if (p.lOrdType == 10031) msg.GetMessageField(kPrice, price);
  msg.GetMessageField(2003, bid);
  msg.GetMessageField(2004, ask);
  const std::string tag = orderfields::Text(msg, 1018);
  // The numbers of "%g" written without the locale's separators.
  const std::string line =
      FormatText("S,%d,%d,%s,%s,%s,%d,%d,%d,%d,%d,%s,%s,%s,%s,%s,%s,%d,%d,%d,%s,%s,%s", p.lBuySell, p.lVolume,
                 pass.symbol.c_str(), GeneralText(price).c_str(), GeneralText(p.dStopPrice).c_str(), p.lTif,
                 p.lCapacity, p.lOrdType, p.lVolType, p.lDisplayQty, pass.account.c_str(), pass.routeName.c_str(),
                 pass.prefText.c_str(), GeneralText(p.dPriceOther).c_str(), GeneralText(p.dPriceOther2).c_str(),
                 pass.triggerText.c_str(), p.lExpMonth, p.lExpYear, p.lCondType, tag.c_str(),
                 GeneralText(bid).c_str(), GeneralText(ask).c_str());
  // Written while the records are built, so a line here does not mean the order was sent: a later
  // record, the pending test or Send can still refuse the call.
  m_client.WriteToLog(line.c_str());
}

// Holds the connection lock for the whole loop, so m_pClient is tested and used under one hold. A
// refusal part way leaves the earlier orders sent, with their tokens already in the result.
void OrderSubmission::Send(BSTR* result) {
  CLock lock(m_client.m_csConnection, TRUE);
  CClientImpl* connection = m_client.m_pClient;
  if (!connection) throw CExceptionMsg("Not ready.", 0);
  // A close of several positions sends its orders one after the other.
  const bool closing = m_client.m_pPositions && m_client.m_pPositions->IsCloseInProgress();
  for (ZORMessage& msg : m_messages) {
    // A reason in 1011 counts only when the send layer put it there.
    const std::string before = orderfields::Text(msg, kText);
    if (connection->SendMessage(msg)) {
      // While positions are being closed the flag is not raised, since the pending test in Run
      // could otherwise stop the next order of the series.
      if (!closing) m_client.m_bMessagePending = true;
      PipeAppendBSTR(orderfields::Text(msg, kToken), result);
      continue;
    }
    m_client.m_bMessagePending = false;
    const std::string reason = orderfields::Text(msg, kText);
    // ApplyRouteAndInstructions may have put its own text in kText; a text that the send left
    // unchanged is therefore not shown as the reason of the failure.
    throw CExceptionMsg(reason.empty() || reason == before ? "Reason unknown." : reason, 1);
  }
}
