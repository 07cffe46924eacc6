#include "AdminClient.h"

#include <cstring>
#include <string>

#include "CZorOrdersApp.h"
#include "ZORMessage.h"
#include "zddll.h"

namespace {
constexpr char kHeartbeat[] = "HB\r\n";
constexpr int32_t kInternalRequest = 9992;
constexpr int32_t kReconnectAdminChannel = 9962;
}  // namespace

AdminClient::AdminClient(const char* host, int port) : ZORClient(host, port, false, false, false) {
  zd_sev_msg(ZD_TRACE, "AdminClient()");
  // Opened only now that the object is whole: the server's first line may
  // come at once.
  Open();
}

AdminClient::~AdminClient() {
  EndCallbacks();
  zd_sev_msg(ZD_TRACE, "~AdminClient()");
}

void AdminClient::ReceiveDataCallback(void* data, int) {
  std::string text(static_cast<const char*>(data));
  // A bare line end carries nothing and is no sign of life.
  if (text == "\r" || text == "\r\n") return;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  // Counted before it is logged: whoever reads the log line may rely on it.
  m_bLineReceived = true;
  zd_sev_msg(ZD_TRACE, "AdminClient: rec'd %s", text.c_str());
}

void AdminClient::ReceiveConnectionCallback(const char*, int) {
  zd_msg(ZD_TRACE, "AdminClient::ReceiveConnectionCallback\n");
}

void AdminClient::ReceiveDisconnectCallback() { zd_msg(ZD_TRACE, "AdminClient::ReceiveDisconnectCallback\n"); }

void AdminClient::SendHeartbeat() {
  if (m_bLineReceived.exchange(false)) {
    zd_msg(ZD_TRACE, "AdminClient: sending HB");
    SendData(kHeartbeat, static_cast<int>(std::strlen(kHeartbeat)));
    return;
  }
  Close();
  zd_msg(ZD_INFO, "AdminClient: failed to recv heartbeat");
  ZORMessage reconnect;
  reconnect.SetMessageType('0');
  reconnect.SetMessageField(kInternalRequest, kReconnectAdminChannel);
  AddMsgToQueue(reconnect);
}
