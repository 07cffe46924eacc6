#include "CZorAdminChannel.h"

#include <algorithm>

#include "AdminClient.h"
#include "CLock.h"
#include "CZorOrderClient.h"
#include "TextFormat.h"
#include "zddll.h"

namespace {
constexpr LONG kSell = 10001;
constexpr LONG kSellShort = 10002;
constexpr LONG kSellExempt = 10003;
}  // namespace

const char* CZorAdminChannel::GetAdminChannelBuySellFlag(LONG side) {
  switch (side) {
    case kSell: return "S";
    case kSellShort: return "SS";
    case kSellExempt: return "SE";
    default: return "B";
  }
}

CZorAdminChannel::Login CZorAdminChannel::ReadLogin() {
  CLock lock(m_client.m_csConnection, TRUE);
  return Login{m_client.m_strRemoteAddress, m_client.m_strUserName, m_client.m_strPassword};
}

int CZorAdminChannel::CreateAdminChannel() {
  if (!m_client.IsPermedForAdminChannel()) return 0;
  // Read before the admin lock: the connection lock is never taken under it.
  return CreateAdminChannel(ReadLogin());
}

void CZorAdminChannel::CheckAdminChannelNonAdmin() {
  if (!m_client.IsPermedForAdminChannel()) return;
  const Login login = ReadLogin();
  CLock lock(m_client.m_csAdmin, TRUE);
  if (!m_client.m_pAdminClient) CreateAdminChannel(login);
}

int CZorAdminChannel::CreateAdminChannel(const Login& login) {
  CLock lock(m_client.m_csAdmin, TRUE);
  CloseAdminChannel();
  auto* channel = new AdminClient(login.address.c_str(), AdminClient::kPort);
  m_client.m_pAdminClient = channel;
  if (!channel->IsConnected()) {
    zd_msg(ZD_WARNING, "Unable to connect to admin channel!");
    return 0;
  }
  zd_msg(ZD_WARNING, "Connected to admin channel");
  const AdminCommand command = AdminCommand("LOGIN").Text(login.user).Text(login.password);
  const auto line = command.Line(AdminCommand::kMaxLoginLine);
  if (!line) {
    // The user name goes to the log, the password digest never.
    zd_sev_msg(ZD_INFO, "Admin channel login for %s not sent: %s", login.user.c_str(),
               command.Problem(AdminCommand::kMaxLoginLine).c_str());
    return 0;
  }
  return channel->SendData(line->data(), static_cast<int>(line->size())) ? 1 : 0;
}

void CZorAdminChannel::CloseAdminChannel() {
  CLock lock(m_client.m_csAdmin, TRUE);
  // Its callbacks take no lock, so deleting it here cannot wait on one.
  delete m_client.m_pAdminClient;
  m_client.m_pAdminClient = nullptr;
}

void CZorAdminChannel::SendHeartbeat() {
  CLock lock(m_client.m_csAdmin, TRUE);
  if (m_client.m_pAdminClient) m_client.m_pAdminClient->SendHeartbeat();
}

std::string CZorAdminChannel::UpdateOrderNumber(const std::string& orderNumber) {
  CLock lock(m_client.m_csOrderMaps, TRUE);
  auto alias = m_client.m_mapAliases.find(orderNumber);
  return alias == m_client.m_mapAliases.end() ? orderNumber : alias->second;
}

HRESULT CZorAdminChannel::CheckSender(bool needsConnection, std::string* mapped) {
  CLock lock(m_client.m_csConnection, TRUE);
  if (!m_client.IsPermedForAdminChannel()) return E_ACCESSDENIED;
  if (needsConnection && !m_client.m_pClient) return E_FAIL;
  if (mapped) *mapped = UpdateOrderNumber(*mapped);
  return S_OK;
}

HRESULT CZorAdminChannel::Send(const AdminCommand& command) {
  const auto line = command.Line();
  if (!line) {
    zd_sev_msg(ZD_INFO, "Admin channel request not sent: %s", command.Problem().c_str());
    return E_INVALIDARG;
  }
  CLock lock(m_client.m_csAdmin, TRUE);
  if (!m_client.m_pAdminClient) return E_FAIL;
  zd_sev_msg(ZD_INFO, "Sending admin channel request: %s", line->c_str());
  return m_client.m_pAdminClient->SendData(line->data(), static_cast<int>(line->size())) ? S_OK : E_FAIL;
}

HRESULT CZorAdminChannel::AdminSendGiveOut(const AdminAccount& account, const std::string& orderNumber, LONG side,
                                           const std::string& symbol) {
  std::string number = orderNumber;
  if (HRESULT hr = CheckSender(true, &number); FAILED(hr)) return hr;
  return Send(AdminCommand("GIVEOUT").Account(account).Text(number).Text(GetAdminChannelBuySellFlag(side)).Text(symbol));
}

HRESULT CZorAdminChannel::AdminSendCreateOut(const AdminAccount& account, const std::string& orderNumber, LONG side,
                                             const std::string& symbol) {
  if (HRESULT hr = CheckSender(false); FAILED(hr)) return hr;
  return Send(
      AdminCommand("CREATEOUT").Account(account).Text(orderNumber).Text(symbol).Text(GetAdminChannelBuySellFlag(side)));
}

HRESULT CZorAdminChannel::AdminSendGiveFill(const AdminAccount& account, const std::string& orderNumber, LONG side,
                                            const std::string& symbol, LONG quantity, double price) {
  std::string number = orderNumber;
  if (HRESULT hr = CheckSender(true, &number); FAILED(hr)) return hr;
  return Send(AdminCommand("GIVEFILL")
                  .Account(account)
                  .Text(number)
                  .Text(GetAdminChannelBuySellFlag(side))
                  .Text(symbol)
                  .Price(price)
                  .Integer(quantity));
}

HRESULT CZorAdminChannel::AdminSendChangeCredits(const AdminAccount& account, double credit) {
  if (HRESULT hr = CheckSender(false); FAILED(hr)) return hr;
  return Send(AdminCommand("CHANGECREDITS").Account(account).Amount(credit));
}

HRESULT CZorAdminChannel::AdminSendGivePosition(const AdminAccount& account, LONG side, LONG quantity,
                                                const std::string& symbol, double price, const std::string& route,
                                                const std::string& refOrdId, const std::string& contra) {
  if (HRESULT hr = CheckSender(false); FAILED(hr)) return hr;
  return Send(AdminCommand("GIVEPOSITION")
                  .Account(account)
                  .Text(symbol)
                  .Text(GetAdminChannelBuySellFlag(side))
                  .Price(price)
                  .Integer(quantity)
                  .Text(route)
                  .Text(refOrdId)
                  .Text(contra));
}

HRESULT CZorAdminChannel::AdminSendTradeBreak(const AdminAccount& account, const std::string& symbol, LONG side,
                                              LONG quantity, double price, LONG execId, const std::string& reason) {
  if (HRESULT hr = CheckSender(true); FAILED(hr)) return hr;
  return Send(AdminCommand("TRADEBREAK")
                  .Account(account)
                  .Text(symbol)
                  .Text(GetAdminChannelBuySellFlag(side))
                  .Integer(quantity)
                  .Price(price)
                  .Integer(execId)
                  .Text(reason));
}

HRESULT CZorAdminChannel::SendSuspendOrSpin(const char* word, const AdminAccount& account,
                                            const std::string& orderNumber) {
  if (HRESULT hr = CheckSender(false); FAILED(hr)) return hr;
  // The long form names the account once the server has sent a routing
  // notice on this connection.
  AdminCommand command(word);
  if (m_client.m_bRoutingNotice.load()) command.Account(account);
  return Send(command.Text(orderNumber));
}

HRESULT CZorAdminChannel::AdminSendSuspend(const AdminAccount& account, const std::string& orderNumber) {
  return SendSuspendOrSpin("SUSPEND", account, orderNumber);
}

HRESULT CZorAdminChannel::AdminSendSpin(const AdminAccount& account, const std::string& orderNumber) {
  return SendSuspendOrSpin("SPIN", account, orderNumber);
}

HRESULT CZorAdminChannel::AdminSendAllocation(const std::string& from, LONG fromSide, const std::string& to,
                                              LONG toSide, const std::string& symbol, double price, LONG quantity) {
  if (HRESULT hr = CheckSender(false); FAILED(hr)) return hr;
  auto wire = [](std::string key) {
    std::replace(key.begin(), key.end(), ';', ':');
    return key;
  };
  return Send(AdminCommand("ALLOCATION")
                  .Text(wire(from))
                  .Text(GetAdminChannelBuySellFlag(fromSide))
                  .Text(wire(to))
                  .Text(GetAdminChannelBuySellFlag(toSide))
                  .Text(symbol)
                  .Price(price)
                  .Integer(quantity));
}
