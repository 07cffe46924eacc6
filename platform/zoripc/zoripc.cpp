// Entry points of the transport library: opening sockets, and handle checks.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "endpoint.h"
#include "port_map.h"
#include "zddll.h"

namespace zoripc {
namespace {

// Longest wait of one poll call in Connect.
constexpr int kConnectTimeoutMs = 10000;

// Never holds 0, because SetMaxMessageSize turns 0 into the default.
std::atomic<uint32_t> g_maxMessage{ZORIPC_DEFAULT_MAX_MESSAGE};
std::atomic<bool> g_abortive{false};
std::atomic<int> g_users{0};

// Fills in the first IPv4 address found for the host. Gives false for a null host, a port outside
// 1 to 65535 or a failed lookup.
bool Resolve(const char* host, int port, sockaddr_in& out) {
  if (!host || port <= 0 || port > 65535) return false;
  addrinfo hints{};
  // Asking for AF_INET alone is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
  // Copied before the list is freed. The lookup was given no service name, so the port has to be
  // filled in separately.
  out = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
  out.sin_port = htons(static_cast<uint16_t>(port));
  ::freeaddrinfo(found);
  return true;
}

// A connected stream socket, or -1.
int Connect(const char* host, int port) {
  sockaddr_in address{};
  if (!Resolve(host, port, address)) {
    zd_sev_msg(ZD_INFO, "ZORIPC: cannot resolve %s:%d", host ? host : "", port);
    return -1;
  }
  // Non-blocking so that connect returns at once and the wait can be limited by poll; the flag is
  // cleared again before the socket is handed back.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  int result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  if (result < 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    do {
      // A signal can interrupt the wait, which is then started again with the full timeout.
      result = ::poll(&p, 1, kConnectTimeoutMs);
    } while (result < 0 && errno == EINTR);
    // A socket also becomes ready when the connection attempt fails, so SO_ERROR decides. A poll
    // result of 0 is a timeout and counts as failure.
    if (result == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
      result = 0;
    else
      result = -1;
  }
  if (result < 0) {
    zd_sev_msg(ZD_INFO, "ZORIPC: cannot connect to %s:%d", host, port);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Sends small messages at once instead of holding them back to be merged with later ones.
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

uint32_t OpenStream(const char* host, int port, IPCCallbacks* callbacks, Endpoint::Kind kind) {
  // The port map is applied before Resolve checks the range, so the mapped port is the one that is
  // checked and connected to.
  const int fd = Connect(host, MappedPort(port));
  if (fd < 0) return 0;
  // The endpoint has the descriptor from here on; nothing in this function closes it. The value of
  // Start is the caller's handle.
  return std::make_shared<Endpoint>(kind, fd, callbacks)->Start();
}

// Joins an IPv4 group and starts a receiver for it. A null or empty interface address leaves
// INADDR_ANY in place, which lets the system choose the interface; any other text must parse as an
// IPv4 address.
uint32_t OpenMulticast(const char* interfaceAddress, const char* group, int port, IPCCallbacks* callbacks) {
  in_addr groupAddress{}, localAddress{};
  localAddress.s_addr = htonl(INADDR_ANY);
  if (!group || ::inet_pton(AF_INET, group, &groupAddress) != 1 || port <= 0 || port > 65535 ||
      (interfaceAddress && *interfaceAddress && ::inet_pton(AF_INET, interfaceAddress, &localAddress) != 1)) {
    zd_sev_msg(ZD_INFO, "ZORIPC: bad multicast address %s:%d", group ? group : "", port);
    return 0;
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  // With both options set, several receivers on this host can bind the same group and port.
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(static_cast<uint16_t>(port));
  bound.sin_addr = groupAddress;  // only this group's datagrams
  ip_mreq membership{groupAddress, localAddress};
  if (::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) < 0 ||
      ::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) < 0) {
    // Logged before the close, which could overwrite errno.
    zd_sev_msg(ZD_INFO, "ZORIPC: cannot join multicast group %s:%d (errno %d)", group, port, errno);
    ::close(fd);
    return 0;
  }
  return std::make_shared<Endpoint>(Endpoint::Kind::kMulticast, fd, callbacks)->Start();
}

// Closes a connection only if its kind fits the call: multicast handles need multicast set, stream
// handles need it clear, and listeners are refused either way. It only requests the close and does
// not wait, so true does not mean that the disconnect notice has already run.
bool CloseKind(uint32_t handle, bool multicast) {
  auto endpoint = FindEndpoint(handle);
  if (!endpoint || endpoint->kind == Endpoint::Kind::kListener ||
      (endpoint->kind == Endpoint::Kind::kMulticast) != multicast)
    return false;
  endpoint->RequestClose();
  return true;
}

}  // namespace

uint32_t MaxMessage() { return g_maxMessage.load(); }
bool AbortiveClose() { return g_abortive.load(); }

}  // namespace zoripc

using namespace zoripc;

namespace {
// A listener on `address` (network order) of the port.
uint32_t Listen(int port, in_addr_t address, IPCCallbacks* callbacks) {
  // Unlike Resolve this lets port 0 through, for which bind picks a free port. The check applies
  // to the port as given, before mapping.
  if (port < 0 || port > 65535) return 0;
  port = MappedPort(port);
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  // Lets a listener be opened again on a port where closed connections still linger in TIME_WAIT.
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(static_cast<uint16_t>(port));
  bound.sin_addr.s_addr = address;
  // Bind and listen share one failure path: the port is logged after mapping, the socket is closed
  // and the caller gets 0.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) < 0 || ::listen(fd, SOMAXCONN) < 0) {
    zd_sev_msg(ZD_WARNING, "ZORIPC: cannot listen on port %d (errno %d)", port, errno);
    ::close(fd);
    return 0;
  }
  return std::make_shared<Endpoint>(Endpoint::Kind::kListener, fd, callbacks)->Start();
}
}  // namespace

uint32_t OpenListener(int port, IPCCallbacks* callbacks) { return Listen(port, htonl(INADDR_ANY), callbacks); }

uint32_t OpenLoopbackListener(int port, IPCCallbacks* callbacks) {
  return Listen(port, htonl(INADDR_LOOPBACK), callbacks);
}

bool CloseListener(uint32_t listener) {
  auto endpoint = FindEndpoint(listener);
  // Connection and multicast handles are refused here, the counterpart of the listener check in
  // CloseKind.
  if (!endpoint || endpoint->kind != Endpoint::Kind::kListener) return false;
  endpoint->RequestClose();
  // The accept thread runs no caller code, so waiting for it is safe; the
  // port is free again when this returns.
  endpoint->WaitClosed();
  return true;
}

bool SendData(uint32_t connection, void* bytes, int length) {
  // A length of 0 passes this check; a negative one must not, as the cast to size_t would turn it
  // into a huge count.
  if (!bytes || length < 0) return false;
  auto endpoint = FindEndpoint(connection);
  return endpoint && endpoint->Send(static_cast<const char*>(bytes), static_cast<size_t>(length));
}

bool PauseReading(uint32_t connection) {
  auto endpoint = FindEndpoint(connection);
  return endpoint && endpoint->SetPaused(true);
}

bool ResumeReading(uint32_t connection) {
  auto endpoint = FindEndpoint(connection);
  return endpoint && endpoint->SetPaused(false);
}

bool SetReceiveBuffer(uint32_t connection, int bytes) {
  auto endpoint = FindEndpoint(connection);
  return endpoint && endpoint->SetReceiveBuffer(bytes);
}

uint32_t OpenConnection(const char* host, int port, IPCCallbacks* callbacks) {
  return OpenStream(host, port, callbacks, Endpoint::Kind::kStream);
}

uint32_t OpenFIXConnection(const char* host, int port, IPCCallbacks* callbacks) {
  return OpenStream(host, port, callbacks, Endpoint::Kind::kFixStream);
}

bool CloseConnection(uint32_t connection) { return CloseKind(connection, false); }

bool GetPeerAddress(uint32_t connection, sockaddr_storage* address) {
  auto endpoint = FindEndpoint(connection);
  // The null check on address comes first in the chain, so the pointer is only dereferenced in the
  // last term, once the kind is known to have a peer.
  return address && endpoint && endpoint->kind != Endpoint::Kind::kListener &&
         endpoint->kind != Endpoint::Kind::kMulticast && endpoint->PeerAddress(*address);
}

uint32_t OpenMulticastConnection(const char* group, int port, IPCCallbacks* callbacks) {
  return OpenMulticast(nullptr, group, port, callbacks);
}

uint32_t OpenMulticastConnectionEx(const char* interfaceAddress, const char* group, int port,
                                   IPCCallbacks* callbacks) {
  return OpenMulticast(interfaceAddress, group, port, callbacks);
}

bool CloseMulticastConnection(uint32_t connection) { return CloseKind(connection, true); }

void InitIPC() { ++g_users; }

// Lowers the count by one but never below zero, so a surplus call changes nothing. When another
// thread changes the count first, the failed exchange reloads users and the loop tests it again.
void CloseIPC() {
  int users = g_users.load();
  while (users > 0 && !g_users.compare_exchange_weak(users, users - 1)) {
  }
}

bool IsIPCCallbacksInUse(const IPCCallbacks* callbacks) { return zoripc::CallbacksInUse(callbacks); }

void SetAbortiveCloseMode(bool abortive) { g_abortive = abortive; }

bool IsValidConnection(uint32_t connection) {
  auto endpoint = FindEndpoint(connection);
  // Multicast receivers count as valid connections here too, although CloseConnection refuses
  // them.
  return endpoint && endpoint->kind != Endpoint::Kind::kListener && endpoint->IsOpen();
}

// 0 means the default, not "no limit".
void SetMaxMessageSize(uint32_t bytes) { g_maxMessage = bytes ? bytes : ZORIPC_DEFAULT_MAX_MESSAGE; }
