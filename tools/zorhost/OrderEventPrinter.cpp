#include "OrderEventPrinter.h"

#include <string>

#include "ConsoleLines.h"
#include "TradingObjectText.h"

namespace {

// The event's name as the event interface's description gives it, and
// where it comes from.
std::string EventName(DISPID id) {
  int at = ZorDispIndex(kDispIZorOrderClientEvents, id);
  std::string name = at < 0 ? "OrderClientEvent" + std::to_string(id)
                            : ZorUtf8FromWide(kDispIZorOrderClientEvents.members[at].name);
  return name + " client=orders";
}

// What an event says of its object: the account events show the account,
// the position events the position, the history event its record and the
// others their open order.
std::string ObjectText(DISPID id, IDispatch* object) {
  switch (id) {
    case DISPID_OrderClient_OnHistoryAdded: return HistoryRecordText(object);
    case DISPID_OrderClient_OnPositionAdded:
    case DISPID_OrderClient_OnPositionUpdated: return PositionText(object);
    case DISPID_OrderClient_OnBalanceUpdate:
    case DISPID_OrderClient_OnDefaultAccountChanged:
    case DISPID_OrderClient_OnAccountLoading:
    case DISPID_OrderClient_OnAccountLoaded:
    case DISPID_OrderClient_OnAccountUnavailable: return AccountText(object);
    default: return OpenOrderText(object);
  }
}

}  // namespace

void OrderEventPrinter::LogonSucceed() { PrintLine(EventName(DISPID_OrderClient_OnLogonSucceed)); }

void OrderEventPrinter::PrintCode(DISPID id, LONG code) {
  PrintLine(EventName(id) + " code=" + std::to_string(code));
}

void OrderEventPrinter::PrintObject(DISPID id, IDispatch* object) {
  PrintLine(EventName(id) + " " + ObjectText(id, object));
}
