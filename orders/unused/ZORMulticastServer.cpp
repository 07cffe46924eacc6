/*
 * Holds one UDP socket aimed at a fixed multicast group and port. Both constructors end in
 * StartMulticast, which checks the settings, prepares the socket and only then stores it in
 * m_socket. The SendMessageA forms all reduce to Send, one sendto per call. A sender that could
 * not start stays constructed, and its sends fail with a log line.
 */
#include "ZORMulticastServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "ZORMessage.h"
#include "zddll.h"

ZORMulticastServer::ZORMulticastServer(const char* address, const char* interfaceAddress)
    : m_strInterface(interfaceAddress ? interfaceAddress : "") {
  const std::string text = address ? address : "";
  const size_t colon = text.find(':');
  m_strGroup = text.substr(0, colon);
  if (colon != std::string::npos) {
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, m_port);
    // For "7x" the parse stops at the x with 7 already stored, so the port is put back to 0.
    if (ec != std::errc() || end != last) m_port = 0;  // refused below
  }
  StartMulticast();
}

ZORMulticastServer::ZORMulticastServer(const char* group, const char* interfaceAddress, int port)
    : m_port(port), m_strGroup(group ? group : ""), m_strInterface(interfaceAddress ? interfaceAddress : "") {
  StartMulticast();
}

ZORMulticastServer::~ZORMulticastServer() { EndMulticast(); }

void ZORMulticastServer::StartMulticast() {
  // A group or port that does not parse would send elsewhere (a bad group
  // is the broadcast address to inet_addr): such a sender never starts.
  in_addr group{};
  if (::inet_pton(AF_INET, m_strGroup.c_str(), &group) != 1 || m_port <= 0 || m_port > 65535) {
    zd_sev_msg(ZD_WARNING, "ZORMulticastServer::StartMulticast(): bad group address %s:%d", m_strGroup.c_str(), m_port);
    return;
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  const unsigned char ttl = static_cast<unsigned char>(m_ttl);
  ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  // Port 0 lets the system choose the source port.
  local.sin_port = 0;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  // Interface text that is no address is refused like an address the
  // system does not have (here the broadcast address would bind).
  bool usable = true;
  if (!m_strInterface.empty()) {
    // The parsed address lands in local, so it serves both as the outgoing interface and as the
    // bind address; with no interface text INADDR_ANY stays.
    usable = ::inet_pton(AF_INET, m_strInterface.c_str(), &local.sin_addr) == 1;
    // inet_pton leaves errno alone when the text is no address, and the log line below prints
    // errno.
    if (!usable) errno = EINVAL;
    if (!usable || ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &local.sin_addr, sizeof local.sin_addr) != 0)
      zd_sev_msg(ZD_WARNING, "ZORMulticastServer::StartMulticast(): IP_MULTICAST_IF failed for %s, WSAGetLastError returned %d",
                 m_strInterface.c_str(), errno);
  }
  // A failed IP_MULTICAST_IF on a well-formed address is only logged; whether the sender starts is
  // decided by this bind.
  if (!usable || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    zd_sev_msg(ZD_WARNING, "ZORMulticastServer::StartMulticast(): Unable to bind to %s", m_strInterface.c_str());
    ::close(fd);
    return;
  }
  // Stored only after every check has passed, so each early return leaves -1 behind.
  m_socket = fd;
  m_destination.sin_family = AF_INET;
  m_destination.sin_port = htons(static_cast<uint16_t>(m_port));
  m_destination.sin_addr = group;
}

void ZORMulticastServer::EndMulticast() {
  if (m_socket < 0) return;
  ::shutdown(m_socket, SHUT_WR);
  ::close(m_socket);
  m_socket = -1;
}

bool ZORMulticastServer::Send(const char* data, size_t size) {
  int error = EBADF;  // what the system answers for a sender that never started
  if (m_socket >= 0) {
    if (::sendto(m_socket, data, size, 0, reinterpret_cast<const sockaddr*>(&m_destination), sizeof m_destination) ==
        static_cast<ssize_t>(size))
      return true;
    // Kept before the log call, which may change errno.
    error = errno;
  }
  zd_sev_msg(ZD_DEBUG, "ZORMulticastServer::SendMessage: sendto() failed, WSAGetLastError() returns %d", error);
  return false;
}

bool ZORMulticastServer::SendMessageA(const std::string& text) { return Send(text.data(), text.size()); }

// Null text goes out as an empty datagram and is not an error.
bool ZORMulticastServer::SendMessageA(const char* text) { return Send(text ? text : "", text ? std::strlen(text) : 0); }

bool ZORMulticastServer::SendMessageA(const ZORMessage& message) {
  std::string text;
  message.GetMessage(text);
  return SendMessageA(text);
}
