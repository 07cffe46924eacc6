#include "ServerClass.h"

#include <unordered_map>

#include "CLock.h"
#include "ZORMessage.h"
#include "zoripc/zoripc.h"

CSection ServerClass::sm_sect;
ServerClass* ServerClass::sm_pStaticInstance = nullptr;

namespace {
// Lives with the module: a connection may report after its server has gone.
IPCCallbacks g_callIPC;

// Each accepted connection's server, under sm_sect. Never destroyed: a
// connection's thread may still report while the process exits.
std::unordered_map<uint32_t, ServerClass*>& Owners() {
  static auto* owners = new std::unordered_map<uint32_t, ServerClass*>;
  return *owners;
}
}  // namespace

ServerClass::ServerClass(int port) : m_nPort(port) { InitIPC(); }

ServerClass::~ServerClass() {
  StopServing();
  CloseIPC();
}

void ServerClass::ReceiveMessage(uint32_t, ZORMessage&) {}
void ServerClass::ReceiveConnection(uint32_t, const char*, int) {}
void ServerClass::ReceiveDisconnect(uint32_t) {}

void ServerClass::StartListening() {
  CLock lock(sm_sect, TRUE);
  // Written once, before the first listener starts: the connections of an
  // earlier server read it on their own threads, even after it has gone.
  if (!g_callIPC.connection)
    g_callIPC = {ReceiveConnectionCallback, ReceiveDataCallback, ReceiveDisconnectCallback};
  sm_pStaticInstance = this;
  if (!m_hListener) m_hListener = OpenLoopbackListener(m_nPort, &g_callIPC);
}

void ServerClass::StopServing() {
  CLock lock(sm_sect, TRUE);
  if (sm_pStaticInstance == this) sm_pStaticInstance = nullptr;
  // Its connections report to nobody now, even once a later server is live.
  std::erase_if(Owners(), [this](const auto& owner) { return owner.second == this; });
  // The accept thread runs no callback, so waiting for it here is safe.
  if (m_hListener) ::CloseListener(m_hListener);
  m_hListener = 0;
}

void ServerClass::ReceiveData(uint32_t connection, void* bytes, int length) {
  const char* text = static_cast<const char*>(bytes);
  if (!text || length < 2 || text[1] != '|') return;
  ZORMessage message(text, -1);
  ReceiveMessage(connection, message);
}

bool ServerClass::SendData(uint32_t connection, const std::string& text) {
  return ::SendData(connection, const_cast<char*>(text.data()), static_cast<int>(text.size()));
}

bool ServerClass::CloseConnection(uint32_t connection) { return ::CloseConnection(connection); }

void ServerClass::ReceiveConnectionCallback(uint32_t connection, const char* address, int port) {
  CLock lock(sm_sect, TRUE);
  if (!sm_pStaticInstance) return;
  Owners()[connection] = sm_pStaticInstance;
  sm_pStaticInstance->ReceiveConnection(connection, address ? address : "", port);
}

void ServerClass::ReceiveDataCallback(uint32_t connection, void* bytes, int length) {
  CLock lock(sm_sect, TRUE);
  if (ServerClass* owner = OwnerOf(connection)) owner->ReceiveData(connection, bytes, length);
}

void ServerClass::ReceiveDisconnectCallback(uint32_t connection) {
  CLock lock(sm_sect, TRUE);
  ServerClass* owner = OwnerOf(connection);
  Owners().erase(connection);
  if (owner) owner->ReceiveDisconnect(connection);
}

ServerClass* ServerClass::OwnerOf(uint32_t connection) {
  const auto it = Owners().find(connection);
  return it == Owners().end() ? nullptr : it->second;
}

bool ServerClass::TransportInUse() { return IsIPCCallbacksInUse(&g_callIPC); }
