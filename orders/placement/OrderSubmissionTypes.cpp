// The order-type step of a submission: per order type its checks, its
// fields, the description the confirmation shows and the switches that
// decide which confirmation checks and texts apply.
#include <string>

#include "CExceptionMsg.h"
#include "CZorOrderClient.h"
#include "MessageFields.h"
#include "OrderSubmission.h"
#include "TextFormat.h"
#include "zorcommon/CMapFidToCaption.h"

using namespace orderfields;

namespace {

constexpr LONG kBuy = 10000, kSell = 10001;
constexpr LONG kMarket = 10031;

void RemoveAll(std::string& text, const std::string& piece) {
  // The search goes on from the place of the cut, where the rest of the text has moved up, so two
  // pieces in a row both go.
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
}

}  // namespace

// Runs after BuildRecord has put the common fields in the message and made the price texts, and
// before it acts on the switches set here: limitCheck asks for a limit price check, standard for
// the usual confirmation line, question for a closing question mark, autoTrailing and autoStop for
// the auto-closing field.
void OrderSubmission::ApplyOrderType(Pass& pass, LONG count) {
  OrderParams& p = *pass.params;
  ZORMessage& msg = *pass.msg;
  const auto type = static_cast<enumSecurityType>(pass.securityType);
  auto stopCheck = [&] { m_client.ValidatePrice("stop", p.dStopPrice, 0, 1); };
  auto reserveCheck = [&] {
    m_client.ValidateQuantity(type, "reserve", p.lDisplayQty, 0, 1);
    m_client.ValidateQuantity(type, "reserve", p.lVolume, p.lDisplayQty, 1);
  };
  auto discretionCheck = [&] {
    m_client.ValidatePrice("discretionary", p.dPriceOther, 0, 1);
    // The two prices trade places for a side other than buy, so the same check works in the
    // opposite direction: with price 10.00 and discretionary price 10.05 a buy passes 10.05 then
    // 10.00, a sell 10.00 then 10.05.
    if (pass.buy) m_client.ValidatePrice("discretionary", p.dPriceOther, p.dPrice, 1);
    else m_client.ValidatePrice("discretionary", p.dPrice, p.dPriceOther, 1);
  };
  // The auto-closing threshold-triggered fields (trigger, strike slot).
  auto thresholdFields = [&] {
    msg.SetMessageField(kPegDifference, p.dPriceOther);
    msg.SetMessageField(kStrikePrice, p.dPriceOther2);
  };
  const std::string display = std::to_string(p.lDisplayQty);
  const std::string discretion = Price(p.dPriceOther, pass.decimals);

  switch (p.lOrdType) {
    case 10030: pass.desc = FormatText("%s Limit", pass.priceText.c_str()); break;
    case 10031:
      pass.desc = "Market";
      // Without this BuildRecord would check dPrice as a limit, a price a market order does not
      // have.
      pass.limitCheck = false;
      break;
    case 10032:
    case 10065:
      stopCheck();
      msg.SetMessageField(kStopPrice, p.dStopPrice);
      pass.desc = FormatText("%s Stop Market", pass.stopText.c_str());
      pass.limitCheck = false;
      // 10065 is the stop market of 10032 with an auto-closing trailing stop. The question switch
      // goes off because AssembleConfirmation puts a head with its own question mark in front, and
      // FinishConfirmation would erase that mark.
      if (p.lOrdType == 10065) pass.question = false, pass.autoTrailing = true;
      break;
    case 10033:
    case 10068:
      stopCheck();
      msg.SetMessageField(kStopPrice, p.dStopPrice);
      msg.SetMessageField(kPrice, p.dPrice);
      pass.desc = FormatText("Stop %s Limit %s", pass.stopText.c_str(), pass.priceText.c_str());
      if (p.lOrdType == 10068) pass.question = false, pass.autoTrailing = true;
      break;
    case 10034:
      m_client.ValidatePrice("trailing offset", p.dPriceOther, 0, 1);
      msg.SetMessageField(kPegDifference, p.dPriceOther);
      pass.desc = FormatText("%s trailing offset (Trailing Stop)", pass.offsetText.c_str());
      pass.limitCheck = false;
      break;
    case 10037: ApplyThresholdTriggered(pass); break;
    case 10038:
      pass.desc = "Market-on-Open";
      pass.limitCheck = false;
      break;
    case 10039:
      pass.desc = "Market-on-Close";
      pass.limitCheck = false;
      break;
    case 10040:
      reserveCheck();
      msg.SetMessageField(kDisplayQty, static_cast<int32_t>(p.lDisplayQty));
      pass.desc = FormatText("%s (show %s reserve)", pass.priceText.c_str(), display.c_str());
      break;
    case 10043:
      discretionCheck();
      msg.SetMessageField(kDiscretionPrice, p.dPriceOther);
      pass.desc = FormatText("%s (discretionary price %s)", pass.priceText.c_str(), discretion.c_str());
      break;
    case 10044:
      reserveCheck();
      discretionCheck();
      msg.SetMessageField(kDisplayQty, static_cast<int32_t>(p.lDisplayQty));
      msg.SetMessageField(kDiscretionPrice, p.dPriceOther);
      pass.desc = FormatText("%s (show %d reserve, discretionary price %s)", pass.priceText.c_str(),
                                        p.lDisplayQty, discretion.c_str());
      break;
    case 10050:
      thresholdFields();
      pass.desc = FormatText("%s Limit", pass.priceText.c_str());
      // desc has to be set before this call, which copies it into the confirmation text; the same
      // order holds in the other cases that make it.
      ApplyAutoClosingThreshold(pass);
      break;
    case 10051:
      thresholdFields();
      pass.desc = "Market";
      pass.limitCheck = false;
      ApplyAutoClosingThreshold(pass);
      break;
    case 10052:
      reserveCheck();
      msg.SetMessageField(kDisplayQty, static_cast<int32_t>(p.lDisplayQty));
      thresholdFields();
      pass.desc = FormatText("%s (show %s reserve)", pass.priceText.c_str(), display.c_str());
      ApplyAutoClosingThreshold(pass);
      break;
    case 10053:
      stopCheck();
      msg.SetMessageField(kStopPrice, p.dStopPrice);
      thresholdFields();
      pass.desc = FormatText("%s Stop Market", pass.stopText.c_str());
      pass.limitCheck = false;
      ApplyAutoClosingThreshold(pass);
      break;
    case 10054:
      pass.desc = FormatText("%s Limit", pass.priceText.c_str());
      pass.question = false;
      pass.autoTrailing = true;
      break;
    case 10055:
      pass.desc = "Market";
      pass.limitCheck = false;
      pass.question = false;
      pass.autoTrailing = true;
      break;
    case 10056: pass.desc = FormatText("%s Limit-on-Open", pass.priceText.c_str()); break;
    case 10057: pass.desc = FormatText("%s Limit-on-Close", pass.priceText.c_str()); break;
    case 10058:
    case 10059: ApplyTwoLeg(pass, count); break;
    case 10062: ApplyPegged(pass, " Pegged"); break;
    case 10063:
      // prefText picks the instruction here, 5 for G and 1 for anything else, and is then cleared
      // so that ApplyRouteAndInstructions does not send it as kPrefMMID.
      msg.SetExecInst(pass.prefText == "G" ? '5' : '1');
      pass.desc = "VWAP";
      pass.prefText.clear();
      pass.limitCheck = false;
      break;
    case 10064:
      pass.desc = FormatText("%s Limit", pass.priceText.c_str());
      pass.question = false;
      pass.autoStop = true;
      break;
    case 10066:
      msg.SetMessageField(kDisplayQty, static_cast<int32_t>(p.lDisplayQty));
      ApplyPegged(pass, FormatText(" Pegged Reserve (showing %d)", p.lDisplayQty));
      m_client.ValidateQuantity(type, "reserve", p.lVolume, p.lDisplayQty, 1);
      break;
    case 10067:
      stopCheck();
      msg.SetMessageField(kStopPrice, p.dStopPrice);
      thresholdFields();
      pass.desc = FormatText("Stop %s Limit %s", pass.stopText.c_str(), pass.priceText.c_str());
      ApplyAutoClosingThreshold(pass);
      break;
    default:
      throw CExceptionMsg::Format(m_flags.msgOnly ? 0 : 1, "Invalid ordertype %d.", p.lOrdType);
  }
}

void OrderSubmission::ApplyThresholdTriggered(Pass& pass) {
  OrderParams& p = *pass.params;
  ZORMessage& msg = *pass.msg;
  // dPriceOther travels as kStopPrice. The second price is optional: at 0 or below its field is
  // left out, though the text formatter still gets the value.
  msg.SetMessageField(kStopPrice, p.dPriceOther);
  if (p.dPriceOther2 > 0) msg.SetMessageField(kPegDifference, p.dPriceOther2);
  pass.limitCheck = false;
  pass.question = false;
  if (!m_flags.mat) {
    PutOwnText(m_client.FormatTTOConfirmAndValidatePrices("Place the following order?\n\n", p.lBuySell, p.lVolume,
                                                          p.lTif, pass.symbol.c_str(), pass.routeName.c_str(),
                                                          p.dPrice, p.dPriceOther, p.dPriceOther2, pass.decimals));
    // Without mat the text just added is complete, head included, so the standard line is switched
    // off.
    pass.standard = false;
  } else if (m_strConfirm.empty()) {
    // With mat just the first record writes the head; standard stays on, so AssembleConfirmation
    // adds a line for each record below it.
    m_strConfirm = m_client.FormatMatTTOConfirmAndValidatePrices(p.lBuySell, p.lTif, pass.symbol.c_str(),
                                                                 pass.routeName.c_str(), p.dPrice, p.dPriceOther,
                                                                 p.dPriceOther2, pass.decimals);
  }
}

void OrderSubmission::ApplyAutoClosingThreshold(Pass& pass) {
  OrderParams& p = *pass.params;
  pass.question = false;
  if (!m_flags.mat) {
    const LONG opposite = pass.buy ? kSell : kBuy;
    const double noOffset = 0;
    std::string text = "Place the following order?\n\n";
    // The route and the suffix are left empty here; the route is handed to the closing order's
    // text instead.
    text += m_client.FormatStandardConfirm(p.lBuySell, p.lVolume, pass.symbol.c_str(), p.lTif, pass.desc.c_str(),
                                           "", "");
    text += "\nwith Auto-closing Threshold Triggered Order:\n";
    // The closing order takes dPriceOther2 where ApplyThresholdTriggered passes dPrice, and a zero
    // offset. A buy of 100 with dPriceOther 10.50 and dPriceOther2 10.45 is thus described as
    // closed by a sell of 100 with 10.45 and 10.50.
    text += m_client.FormatTTOConfirmAndValidatePrices("", opposite, p.lVolume, p.lTif, pass.symbol.c_str(),
                                                       pass.routeName.c_str(), p.dPriceOther2, p.dPriceOther,
                                                       noOffset, pass.decimals);
    PutOwnText(text);
    pass.standard = false;
  } else if (m_strConfirm.empty()) {
    m_strConfirm = m_client.FormatMatPlusTTOConfirmAndValidatePrices(
        p.lBuySell, p.lTif, pass.desc.c_str(), pass.symbol.c_str(), pass.routeName.c_str(), p.dPrice, p.dPriceOther,
        p.dPriceOther2, pass.decimals);
  }
}

void OrderSubmission::ApplyPegged(Pass& pass, const std::string& desc) {
  OrderParams& p = *pass.params;
  pass.desc = desc;
  std::string text = m_client.FormatStandardConfirm(p.lBuySell, p.lVolume, pass.symbol.c_str(), p.lTif,
                                                    desc.c_str(), pass.routeName.c_str(), "");
  // The cut takes the blanks on both sides of the word, and the blank that opens desc keeps the
  // words apart: a text reading "XYZ at  Pegged" becomes "XYZ Pegged".
  RemoveAll(text, " at ");
  PutOwnText(text);
  pass.standard = false;
  pass.limitCheck = false;
}

void OrderSubmission::ApplyTwoLeg(Pass& pass, LONG count) {
  OrderParams& p = *pass.params;
  if (count != 2) throw BadIndex{};
  // A side other than buy is taken just from an account whose type reads 6; a read that fails
  // without writing leaves 0 and is refused.
  if (!pass.buy) {
    LONG accountType = 0;
    p.pAcct->get_AcctType(&accountType);
    if (accountType != 6) throw CExceptionMsg::Format(1, "Invalid buysell %d.", p.lBuySell);
  }
  // Overwrites the type BuildRecord wrote, so each leg goes out as kMarket, while the record keeps
  // 10058 or 10059 for the caption and the log line.
  pass.msg->SetMessageField(kOrderType, static_cast<int32_t>(kMarket));
  pass.limitCheck = false;
  pass.standard = false;
  const CMapFidToCaption& captions = CMapFidToCaption::GetStaticMap();
  if (pass.index == 0) {
    // The question mark waits for the second leg, whose pass keeps the switch on. m_bContinue
    // makes Run take that leg even without multi.
    pass.question = false;
    m_bContinue = true;
    m_strConfirm = FormatText("%s %s %d %s", captions[p.lBuySell], captions[p.lOrdType], p.lVolume,
                                         pass.symbol.c_str());
  } else {
    m_strConfirm += FormatText(" plus %d %s", p.lVolume, pass.symbol.c_str());
  }
}
