#include "OrderEventPrinter.h"

#include <string>

#include "ConsoleLines.h"

namespace {

// The event's name as the event interface's description gives it, and
// where it comes from.
std::string EventName(DISPID id) {
  int at = ZorDispIndex(kDispIZorOrderClientEvents, id);
  std::string name = at < 0 ? "OrderClientEvent" + std::to_string(id)
                            : ZorUtf8FromWide(kDispIZorOrderClientEvents.members[at].name);
  return name + " client=orders";
}

// What the object of an event is: the account events carry the account,
// the history and position events their record, the others the open order.
const char* ObjectName(DISPID id) {
  switch (id) {
    case DISPID_OrderClient_OnHistoryAdded: return "history";
    case DISPID_OrderClient_OnPositionAdded:
    case DISPID_OrderClient_OnPositionUpdated: return "position";
    case DISPID_OrderClient_OnBalanceUpdate:
    case DISPID_OrderClient_OnDefaultAccountChanged:
    case DISPID_OrderClient_OnAccountLoading:
    case DISPID_OrderClient_OnAccountLoaded:
    case DISPID_OrderClient_OnAccountUnavailable: return "account";
    default: return "order";
  }
}

}  // namespace

void OrderEventPrinter::LogonSucceed() { PrintLine(EventName(DISPID_OrderClient_OnLogonSucceed)); }

void OrderEventPrinter::PrintCode(DISPID id, LONG code) {
  PrintLine(EventName(id) + " code=" + std::to_string(code));
}

void OrderEventPrinter::PrintObject(DISPID id, IDispatch* object) {
  PrintLine(EventName(id) + " " + ObjectName(id) + "=" + (object ? "present" : "none"));
}
