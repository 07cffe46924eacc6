// The local API server: accepting the one local client, its login, the
// cache of processed messages and their forwarding.
#include "CAPIServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>
#include <cstring>

#include "ApiOrders.h"
#include "CLock.h"
#include "CZorOrdersApp.h"
#include "ZORMessage.h"
#include "com/atlbase.h"
#include "com/atlbstr.h"
#include "idl/zorcom.h"
#include "zddll.h"
#include "zoripc/zoripc.h"

namespace {

constexpr int32_t kUser = 100;
constexpr int32_t kPassword = 101;
constexpr int32_t kApiVersion = 122;
constexpr int32_t kHostId = 123;
constexpr int32_t kAccountKey = 1012;
// The fields that take the parts of an account key, in the key's order.
constexpr int32_t kAccountParts[] = {5000, 5001, 5002, 5003};
constexpr const char* kApiVersionText = "1.6";

// The default credentials source, run at each login while no other is set. False means that the
// manager or its private interface could not be had, and Login then denies.
bool SessionManagerCredentials(std::string& user, std::string& password) {
  CComPtr<IZorComMgr> manager;
  if (FAILED(manager.CoCreateInstance(CLSID_ZorComMgr)) || !manager) return false;
  CComPtr<IZorComMgrPriv> priv;
  if (FAILED(manager.QueryInterface(&priv)) || !priv) return false;
  CComBSTR name, secret;
  manager->get_UserName(&name);
  priv->get_Password(&secret);
  user = name.ToUtf8();
  password = secret.ToUtf8();
  return true;
}

// The default host id sink. Without a session manager the id is dropped silently, and the login
// still succeeds.
void SessionManagerHostId(int32_t hostId) {
  CComPtr<IZorComMgr> manager;
  if (FAILED(manager.CoCreateInstance(CLSID_ZorComMgr)) || !manager) return;
  CComPtr<IZorComMgrPriv> priv;
  if (SUCCEEDED(manager.QueryInterface(&priv)) && priv) priv->put_HostId(hostId);
}

// Null stands for the default. The pointers are atomic because they may be set while the queue
// thread is handling a login; a change counts from the next login on.
std::atomic<CAPIServer::CredentialsSource> g_credentials{nullptr};
std::atomic<CAPIServer::HostIdSink> g_hostIdSink{nullptr};

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(blanks);
  // Text of blanks alone ends here, as substr would throw on a start of npos.
  if (first == std::string::npos) return {};
  // For " bob " first is 1 and the last non-blank is 3, which gives a length of 3.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  // Equal lengths also keep b[i] in range below. Bytes outside A-Z are compared exactly, whatever
  // the locale.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The leading decimal number of the text, 0 when there is none.
int32_t LeadingNumber(const std::string& text) {
  int32_t value = 0;
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first: "
  // +7" gives 7 and "12ab" gives 12. It leaves value untouched on failure, so a number too large
  // for 32 bits also gives 0.
  if (*begin == '+') ++begin;
  std::from_chars(begin, text.c_str() + text.size(), value);
  return value;
}

// 127.0.0.1, ::1 or 127.0.0.1 mapped into IPv6, as the socket has it.
bool IsLocalPeer(uint32_t connection) {
  sockaddr_storage peer{};
  if (!GetPeerAddress(connection, &peer)) return false;
  if (peer.ss_family == AF_INET)
    return reinterpret_cast<const sockaddr_in&>(peer).sin_addr.s_addr == htonl(INADDR_LOOPBACK);
  if (peer.ss_family != AF_INET6) return false;
  const in6_addr& address = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
  if (IN6_IS_ADDR_LOOPBACK(&address)) return true;
  in_addr_t mapped;
  std::memcpy(&mapped, address.s6_addr + 12, sizeof mapped);
  return IN6_IS_ADDR_V4MAPPED(&address) && mapped == htonl(INADDR_LOOPBACK);
}

}  // namespace

void CAPIServer::SetCredentialsSource(CredentialsSource source) { g_credentials = source; }
void CAPIServer::SetHostIdSink(HostIdSink sink) { g_hostIdSink = sink; }

CAPIServer::CAPIServer(int port, CZorOrderClient* owner, CacheLimits limits)
    : ServerClass(port), m_pOrderClient(owner), m_limits(limits) {
  zd_msg(ZD_TRACE, "CAPIServer()");
  // Only now, with every member built, may callbacks come.
  StartListening();
}

// Listening has to end while the members that the callbacks use still exist.
CAPIServer::~CAPIServer() {
  zd_msg(ZD_TRACE, "~CAPIServer()");
  Shutdown();
}

ULONG CAPIServer::Release() {
  // The count starts at 1 for the creator. The result comes from this one decrement, because
  // m_refs may not be read again once the object can be gone.
  const int32_t left = --m_refs;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

void CAPIServer::Shutdown() {
  StopServing();
  CLock lock(sm_sect, TRUE);
  // The exchange takes the connection and marks it as none in one step, so a repeated call finds 0
  // and closes nothing.
  if (const uint32_t client = m_dwClientConnection.exchange(0)) CloseConnection(client);
  m_dwLoggedInConnection = 0;
}

void CAPIServer::ReceiveConnection(uint32_t connection, const char* address, int) {
  zd_sev_msg(ZD_INFO, "Recd API: Received connection from %s", address);
  // There is one client slot: a newcomer is turned away and the first client keeps its connection.
  // Callbacks run under sm_sect, so no other accept comes between this test and the store below.
  if (m_dwClientConnection.load() != 0) {
    CloseConnection(connection);
    zd_sev_msg(ZD_WARNING, "Recd API: Second Connection from %s NOT ALLOWED", address);
    return;
  }
  if (!IsLocalPeer(connection)) {
    CloseConnection(connection);
    zd_sev_msg(ZD_WARNING, "Recd API: Connection from %s NOT ALLOWED", address);
    return;
  }
  // Reset before the connection is published, so that a new client never starts with its
  // predecessor's host id.
  m_lClientHostId = -1;
  m_dwClientConnection = connection;
}

void CAPIServer::ReceiveDisconnect(uint32_t connection) {
  zd_msg(ZD_INFO, "Recd API: Lost connection!");
  // A refused connection may end as well. If 5 is the client and 6 was turned away, the end of 6
  // must not log out 5.
  if (m_dwClientConnection.load() != connection) return;
  m_dwClientConnection = 0;
  m_dwLoggedInConnection = 0;
}

void CAPIServer::ReceiveMessage(uint32_t connection, ZORMessage& message) {
  if (connection == 0 || m_dwClientConnection.load() != connection) return;
  // The mark lets ProcessMessage see later, on the queue thread, whether the sender is still the
  // current client.
  message.SetClient(connection);
  AddMsgToAPIQueue(message);
}

bool CAPIServer::IsLoggedIn() const {
  // Loaded once, so that both tests look at the same connection.
  const uint32_t client = m_dwClientConnection.load();
  return client != 0 && m_dwLoggedInConnection.load() == client;
}

void CAPIServer::ProcessMessage(ZORMessage& message) {
  const uint32_t connection = message.GetClient();
  // Queued before its connection ended: it speaks for nobody now.
  if (connection == 0 || connection != m_dwClientConnection.load()) return;
  // Handled ahead of the login test, which would otherwise discard it. A client that is already
  // logged in may log in again.
  if (message.GetMessageType() == 'L') {
    Login(connection, message);
    return;
  }
  if (m_dwLoggedInConnection.load() != connection) {
    zd_sev_msg(ZD_TRACE, "CAPIServer: Discarding unverified inbound message %s",
               message.GetMessageDirect().c_str());
    return;
  }
  GotApiMessage(*m_pOrderClient, message, m_lClientHostId.load());
}

void CAPIServer::SendReply(uint32_t connection, ZORMessage& reply) {
  std::string text;
  if (reply.GetMessage(text)) SendData(connection, text);
}

void CAPIServer::Deny(uint32_t connection, ZORMessage& reply, const char* logFormat) {
  // The reply names the user only: the password is never sent back.
  std::string user;
  reply.GetMessageField(kUser, user);
  reply.SetMessageType('D');
  zd_sev_msg(ZD_TRACE, logFormat, user.c_str());
  // A failed login of a logged-in client logs it out.
  uint32_t expected = connection;
  // Clears the mark only if it still names this connection; another connection's login stays.
  m_dwLoggedInConnection.compare_exchange_strong(expected, 0);
  SendReply(connection, reply);
}

void CAPIServer::Login(uint32_t connection, ZORMessage& message) {
  std::string user, password;
  message.GetMessageField(kUser, user);
  message.GetMessageField(kPassword, password);
  user = Trimmed(user);
  password = Trimmed(password);
  zd_sev_msg(ZD_TRACE, "CAPIServer: rec'd LOGINMSG for %s", user.c_str());

  ZORMessage reply;
  reply.SetMessageField(kUser, user);
  std::string sessionUser, sessionPassword;
  // Read once, so the pointer tested is the pointer called.
  CredentialsSource source = g_credentials.load();
  if (!(source ? source : SessionManagerCredentials)(sessionUser, sessionPassword)) {
    Deny(connection, reply, "CAPIServer: ComMgr unavailable, sending LOGINDENY for %s");
    return;
  }
  // Without a session user everyone is denied; otherwise a login with an empty name would match
  // it.
  if (sessionUser.empty() || !EqualIgnoringAsciiCase(user, Trimmed(sessionUser)) ||
      !EqualIgnoringAsciiCase(password, sessionPassword)) {
    Deny(connection, reply, "CAPIServer: sending LOGINDENY for %s");
    return;
  }
  // The host id becomes the session's; silence stays with this client's
  // own requests.
  std::string hostId;
  const bool givesHostId = message.GetMessageField(kHostId, hostId);
  // No field gives -1 and the sink is not called. A field without a number gives 0, which is
  // handed on.
  m_lClientHostId = givesHostId ? LeadingNumber(hostId) : -1;
  if (givesHostId) {
    HostIdSink sink = g_hostIdSink.load();
    (sink ? sink : SessionManagerHostId)(m_lClientHostId.load());
  }
  reply.SetMessageType('G');
  reply.SetMessageField(kApiVersion, kApiVersionText);
  // Held through the reply, the login mark and the replay. A text forwarded meanwhile waits, so it
  // cannot arrive ahead of older cached ones or be sent both live and in the replay.
  CLock cache(m_csCache, TRUE);
  zd_sev_msg(ZD_TRACE, "CAPIServer: sending LOGINACK to %s", user.c_str());
  SendReply(connection, reply);
  m_dwLoggedInConnection = connection;
  if (m_cache.empty()) return;
  zd_sev_msg(ZD_TRACE, "CAPIServer: sending %d cached msgs to %s", static_cast<int>(m_cache.size()), user.c_str());
  for (const std::string& text : m_cache) SendData(connection, text);
}

void CAPIServer::CacheAndSendApiMessage(ZORMessage& message) {
  std::string key;
  if (message.GetMessageField(kAccountKey, key)) {
    size_t part = 0, at = 0;
    // "B;R;C;1" fills 5000 to 5003 with B, R, C and 1. An empty part uses up no field, and parts
    // after the fourth are ignored.
    while (part < 4 && at < key.size()) {
      // The last part has no ';' after it: find gives npos, which is capped to the key's size, and
      // `at` then passes the end and stops the loop.
      const size_t end = std::min(key.find(';', at), key.size());
      if (end > at) message.SetMessageField(kAccountParts[part++], key.substr(at, end - at));
      at = end + 1;
    }
    // A native value cannot hold ';': the key travels in the order server's
    // own form, so the message is not lost.
    for (char& c : key)
      if (c == ';') c = ':';
    // Written back only after the split, which needs the ';' form; "B;R;C;1" leaves as "B:R:C:1".
    message.SetMessageField(kAccountKey, key);
  }
  std::string text;
  if (message.GetMessage(text)) CacheAndSendData(text);
}

void CAPIServer::CacheAndSendData(const std::string& text) {
  CLock cache(m_csCache, TRUE);
  // The text is cached whether or not it was sent, since each login replays the cache from its
  // oldest text.
  if (IsLoggedIn()) SendData(m_dwClientConnection.load(), text);
  m_cache.push_back(text);
  m_nCacheBytes += text.size();
  // Drops from the oldest end until both bounds hold; reaching a bound exactly is allowed. A text
  // larger than the byte bound empties the cache, itself included, hence the test for empty.
  while (!m_cache.empty() && (m_cache.size() > m_limits.texts || m_nCacheBytes > m_limits.bytes)) {
    m_nCacheBytes -= m_cache.front().size();
    m_cache.pop_front();
    if (!m_bCacheTrimmed)
      zd_sev_msg(ZD_INFO, "CAPIServer: message cache full, a login now replays the newest %d msgs",
                 static_cast<int>(m_cache.size()));
    // Keeps the log line to the first trim in this server's life, not one for each text dropped.
    m_bCacheTrimmed = true;
  }
}

size_t CAPIServer::CachedCount() {
  CLock cache(m_csCache, TRUE);
  return m_cache.size();
}
