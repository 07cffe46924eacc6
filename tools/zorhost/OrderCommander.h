// OrderCommander: runs zorhost's order commands (OrderCommand.h) one after
// the other, each once it can run: an order once its account is loaded and
// the session offers a route, a cancel or replace of "last" once the host's
// last order is acknowledged. It sinks the order client's events, any of
// which may let the next command run, and prints one line per outcome:
//   OrderSent token=T command="..."        OrderRefused reason="..." command="..."
//   CancelSent order=N                      CancelRefused order=N reason="..."
//   ReplaceSent order=N                     ReplaceRefused order=N reason="..."
//   CommandWaiting reason="..." command="..."  (once per reason)
// Without the free-threaded marshaler: advised, fed (Add) and run on the host
// thread, while it pumps. The owner keeps the order client alive while it
// is advised.
#pragma once
#include <deque>
#include <map>
#include <string>

#include "CZorDispEventSimpleImpl.h"
#include "OrderCommand.h"
#include "idl/zororders.h"

class OrderCommander : public CZorDispEventSimpleImpl<4, OrderCommander, &DIID__IZorOrderClientEvents> {
 public:
  explicit OrderCommander(IZorOrderClient* orders) : m_pOrders(orders) {}

  void Add(const OrderCommand& command) { m_pending.push_back(command); }
  // Runs the commands from the first while they can run.
  void RunReady();

  void LogonSucceed() { RunReady(); }
  template <DISPID id>
  void Object(IDispatch* object) {
    Note(id, object);
    RunReady();
  }

#define ZOR_COMMANDER_EVENT(name) \
  SINK_ENTRY_DESC(4, kDispIZorOrderClientEvents, DISPID_OrderClient_##name, Object<DISPID_OrderClient_##name>)
  BEGIN_SINK_MAP(OrderCommander)
  SINK_ENTRY_DESC(4, kDispIZorOrderClientEvents, DISPID_OrderClient_OnLogonSucceed, LogonSucceed)
  ZOR_COMMANDER_EVENT(OnSubmit)
  ZOR_COMMANDER_EVENT(OnAcknowledge)
  ZOR_COMMANDER_EVENT(OnExecute)
  ZOR_COMMANDER_EVENT(OnRemove)
  ZOR_COMMANDER_EVENT(OnAccountLoaded)
  ZOR_COMMANDER_EVENT(OnAccountUnavailable)
  ZOR_COMMANDER_EVENT(OnCancelRejected)
  ZOR_COMMANDER_EVENT(OnReplacePlaced)
  END_SINK_MAP()
#undef ZOR_COMMANDER_EVENT

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  // What became of an order this host placed, by its token.
  struct Placed {
    std::string number;  // "" until the server numbered it
    bool acknowledged = false;
    bool removed = false;
  };
  enum class Step { Done, Wait };

  void Note(DISPID id, IDispatch* object);
  Step Run(const OrderCommand& command, std::string& waitReason);
  Step Place(const OrderCommand& command, std::string& waitReason);
  Step Change(const OrderCommand& command, std::string& waitReason);

  IZorOrderClient* m_pOrders;
  std::deque<OrderCommand> m_pending;
  std::string m_lastWait;   // the reason last printed for the first command
  std::string m_lastToken;  // of the order placed last
  std::map<std::string, Placed> m_placed;
  bool m_running = false;   // a box inside a command pumps events: no second run meanwhile
};
