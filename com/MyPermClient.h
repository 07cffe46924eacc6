// MyPermClient: the session manager's permission client. It forwards the
// server's messages to its manager (not reference-counted: the manager
// outlives its clients), keeps the hot-key document of the last 'K'
// message, stores symbol data, decodes news, and reports a lost connection
// or a missed heartbeat to the manager. Threads as PermClient.
#pragma once
#include <mutex>
#include <string>

#include "PermClient.h"

class CZorComMgr;

class MyPermClient : public PermClient {
 public:
  MyPermClient(CZorComMgr* manager, const char* host, const char* user, const char* password,
               const char* hostProgramVersion, const char* hostVersion, LONG hostId);
  // Stops the callbacks before the members they use go.
  ~MyPermClient() override;

  void ReceiveDisconnectCallback() override;
  void GotSymbolData(ZORMessage& msg) override;
  void GotLoginAck(ZORMessage& msg) override;
  void GotLoginDeny(ZORMessage& msg) override;
  void GotNewsMessage(ZORMessage& msg) override;
  void GotHotKeyInfo(ZORMessage& msg) override;
  void GotMaxCtrlCount(ZORMessage& msg) override;
  void GotRoutePerms(ZORMessage& msg) override;
  void GotSetConfig(ZORMessage& msg) override;
  bool SendHeartbeat() override;

  void GetHotkeyInfo(std::string& out);

 private:
  CZorComMgr* m_pManager;
  std::mutex m_hotKeyLock;
  std::string m_strHotKeyXML;
};
