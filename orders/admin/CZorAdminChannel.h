// CZorAdminChannel: the order client's administrative channel: opening,
// checking and closing it, the heartbeat, and the senders of its commands.
// One per order client, which owns it and installs it as its trading state's
// admin slot. It keeps no state of its own: the channel object and its lock
// (m_pAdminClient, m_csAdmin) are the order client's. Lock order: account,
// connection lock, admin lock; no path takes the connection lock while it
// holds the admin lock. Senders run on the caller's thread; opening on the
// connection thread or the queue thread; the heartbeat on the queue thread.
#pragma once
#include <string>

#include "AdminCommand.h"
#include "TradingState.h"
#include "win/wintypes.h"

class CZorOrderClient;

class CZorAdminChannel final : public IAdminChannel {
 public:
  explicit CZorAdminChannel(CZorOrderClient& client) : m_client(client) {}

  // 1 when the login line was sent, 0 otherwise.
  int CreateAdminChannel() override;
  // Opens the channel when it is permitted and no channel object exists.
  void CheckAdminChannelNonAdmin() override;
  void CloseAdminChannel() override;
  // The caller holds the admin lock.
  void SendHeartbeat() override;

  static const char* GetAdminChannelBuySellFlag(LONG side);

  // Each sender: S_OK once the line went out; E_ACCESSDENIED when the
  // channel is not permitted; E_INVALIDARG when a field was refused or the
  // line is too long; E_FAIL when there is no channel (or, where named, no
  // order-server connection) or the send failed. Nothing is sent on failure.
  // No order-server connection refuses GIVEOUT, GIVEFILL and TRADEBREAK.
  HRESULT AdminSendGiveOut(const AdminAccount& account, const std::string& orderNumber, LONG side,
                           const std::string& symbol);
  HRESULT AdminSendCreateOut(const AdminAccount& account, const std::string& orderNumber, LONG side,
                             const std::string& symbol);
  HRESULT AdminSendGiveFill(const AdminAccount& account, const std::string& orderNumber, LONG side,
                            const std::string& symbol, LONG quantity, double price);
  HRESULT AdminSendChangeCredits(const AdminAccount& account, double credit);
  HRESULT AdminSendGivePosition(const AdminAccount& account, LONG side, LONG quantity, const std::string& symbol,
                                double price, const std::string& route, const std::string& refOrdId,
                                const std::string& contra);
  HRESULT AdminSendTradeBreak(const AdminAccount& account, const std::string& symbol, LONG side, LONG quantity,
                              double price, LONG execId, const std::string& reason);
  HRESULT AdminSendSuspend(const AdminAccount& account, const std::string& orderNumber);
  HRESULT AdminSendSpin(const AdminAccount& account, const std::string& orderNumber);
  // ALLOCATION between two accounts given by their ';'-separated keys.
  HRESULT AdminSendAllocation(const std::string& from, LONG fromSide, const std::string& to, LONG toSide,
                              const std::string& symbol, double price, LONG quantity);

 private:
  // The channel's host and the login line's user and password digest, read
  // together under the connection lock.
  struct Login {
    std::string address, user, password;
  };
  Login ReadLogin();
  // Under the admin lock, which it takes.
  int CreateAdminChannel(const Login& login);
  // The server's current number for an order the client tracks under
  // another (unchanged when it has none).
  std::string UpdateOrderNumber(const std::string& orderNumber);
  // Permission, and for GIVEOUT, GIVEFILL and TRADEBREAK the order-server
  // connection; the order number mapped when `mapped` is given.
  HRESULT CheckSender(bool needsConnection, std::string* mapped = nullptr);
  HRESULT Send(const AdminCommand& command);
  HRESULT SendSuspendOrSpin(const char* word, const AdminAccount& account, const std::string& orderNumber);

  CZorOrderClient& m_client;
};
