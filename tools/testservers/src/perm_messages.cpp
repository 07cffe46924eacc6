/*
 * Builds the permission server's outgoing messages, each function choosing the type letter and
 * filling in the fields. Nothing is sent or kept here; callers encode the result, and may change
 * it first.
 */
#include "testservers/perm_messages.h"

#include <chrono>

namespace testservers::permmsg {

using namespace permfid;

// The time is in whole seconds since 1970, taken when the message is built; answerLogin can stamp
// it again when the message is sent.
NativeMessage acknowledgement(const std::string& quote, const std::string& order, const std::string& history) {
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  NativeMessage m('G');
  m.set(QuoteAddress, quote)
      .set(OrderAddress, order)
      .set(HistoryAddress, history)
      .set(ClientOptions, 0)
      .set(OrderTarget, "ORDS1")
      .set(TradePermissions, 0)
      .set(ServerTime, static_cast<int32_t>(now.count()))
      .set(CustomerType, 30021);
  return m;
}

NativeMessage denial(std::string_view reason, std::optional<int32_t> code) {
  NativeMessage m('D');
  m.set(DenyReason, reason);
  if (code) m.set(Code, *code);
  return m;
}

NativeMessage news(std::string_view text, std::optional<int32_t> event, std::optional<int32_t> severity,
                   std::optional<std::string> fixUtcTime) {
  NativeMessage m('I');
  m.set(NewsText, text);
  if (event) m.set(NewsEvent, *event);
  if (severity) m.set(Code, *severity);
  if (fixUtcTime) m.set(NewsUtcTime, *fixUtcTime);
  return m;
}

NativeMessage controlLimits(const std::map<int32_t, int32_t>& limits) {
  NativeMessage m('M');
  // The kind is itself the field number, so {7: 50} sets field 7 to 50.
  for (auto [kind, limit] : limits) m.set(kind, limit);
  return m;
}

NativeMessage routePermissions(std::string_view xml) { return NativeMessage('R').set(RoutePermsXml, xml); }

// storeSave reverses this protection with restoreSemicolons when a client sends hot keys back.
NativeMessage hotKeys(std::string_view xml) { return NativeMessage('K').set(HotKeysXml, protectSemicolons(xml)); }

NativeMessage symbolData(std::string_view xml) { return NativeMessage('S').set(Contracts, xml); }

NativeMessage futuresConfig(const std::vector<std::string>& contracts) {
  std::string list;
  // Two contracts A and B become 'A^B'; no contracts give an empty field.
  for (const std::string& c : contracts) list += (list.empty() ? "" : "^") + c;
  return NativeMessage('0').set(Contracts, list);
}

NativeMessage importReply(std::string_view otherUser, std::optional<std::string> prefsXml, std::string_view error,
                          int32_t window) {
  NativeMessage m('Q');
  m.set(ConfigKind, kImportUserGroups).set(OtherUser, otherUser);
  // Carries either the document or the error text, never both. A document that is present but
  // empty still counts as a document, and the error is then ignored.
  if (prefsXml)
    m.set(PrefsXml, protectSemicolons(*prefsXml));
  else
    m.set(ErrorText, error);
  m.set(Window, window);
  return m;
}

NativeMessage heartbeatAnswer() { return NativeMessage('9'); }

}  // namespace testservers::permmsg
