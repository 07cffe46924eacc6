/*
 * Connects to a loopback port, sends native messages as text and collects what comes back. The
 * constructor binds, connects and starts one reader thread, which cuts the stream into lines,
 * decodes them and stores the messages in received_. Callers send from their own threads and block
 * in the waiting calls until the reader has stored enough. The destructor has to stop and join the
 * reader before either descriptor is closed.
 */
#include "testservers/api_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testservers {

namespace {
sockaddr_in Loopback(const std::string& address, uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  // The shift keeps the first octet alone, which must be 127; text that inet_pton cannot read as
  // IPv4 throws too.
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1 || (ntohl(sa.sin_addr.s_addr) >> 24) != 127)
    throw std::runtime_error("the API client connects from loopback addresses only, not '" + address + "'");
  return sa;
}
}  // namespace

ApiClient::ApiClient(uint16_t port, const std::string& from, EventSink events) : events_(std::move(events)) {
  // Local port 0 lets the kernel choose one, so the bind fixes the source address only.
  const sockaddr_in local = Loopback(from, 0), remote = Loopback("127.0.0.1", port);
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
    // Copied before close(), which may overwrite errno.
    const std::string error = std::strerror(errno);
    // The destructor does not run when the constructor throws, so the descriptor is released here.
    if (fd_ >= 0) ::close(fd_);
    throw std::runtime_error("API client cannot connect from " + from + " to port " + std::to_string(port) + ": " +
                             error);
  }
  const int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  reader_ = std::thread([this] { run(); });
  if (events_) events_("ApiConnected from=" + from + " port=" + std::to_string(port));
}

ApiClient::~ApiClient() {
  // Set before the wake, so that the reader sees it when poll returns. The reader never drains the
  // eventfd, so a later poll returns at once too.
  stopping_ = true;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
  reader_.join();
  ::close(fd_);
  ::close(wakeFd_);
}

// Shuts down without closing: the descriptor stays valid for the reader, whose recv then returns
// and records the end.
void ApiClient::close() { ::shutdown(fd_, SHUT_RDWR); }

bool ApiClient::sendText(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // MSG_NOSIGNAL makes a lost peer an error return instead of a SIGPIPE. A false result may
    // follow a partial send.
    const ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ApiClient::send(const NativeMessage& message) {
  if (events_) events_(std::string("ApiSent type=") + message.type());
  return sendText(encodeNative(message));
}

bool ApiClient::login(const std::string& user, const std::string& password, std::optional<std::string> hostId) {
  NativeMessage m('L');
  m.set(100, user).set(101, password);
  if (hostId) m.set(123, *hostId);
  return send(m);
}

std::optional<NativeMessage> ApiClient::waitFor(char type, size_t n, std::chrono::milliseconds timeout) const {
  return received_.waitFor([type](const NativeMessage& m) { return type == '\0' || m.type() == type; }, n, timeout);
}

std::optional<NativeMessage> ApiClient::waitFor(const std::function<bool(const NativeMessage&)>& match, size_t n,
                                                std::chrono::milliseconds timeout) const {
  return received_.waitFor(match, n, timeout);
}

bool ApiClient::waitClosed(std::chrono::milliseconds timeout) const {
  return closed_.waitFor([](bool) { return true; }, 1, timeout).has_value();
}

void ApiClient::run() {
  std::string input;
  while (!stopping_) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
    // After EINTR the revents are still 0, so the loop just polls again.
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
    if (stopping_) break;
    if (!(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buf[65536];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (events_) events_("ApiClosed");
      closed_.add(true);
      // Nothing more comes; wait for the end.
      pollfd wake{wakeFd_, POLLIN, 0};
      while (!stopping_) ::poll(&wake, 1, -1);
      break;
    }
    input.append(buf, static_cast<size_t>(n));
    // Marks the first unhandled byte: from "ab\ncd", "ab\n" is decoded and "cd" stays for the next
    // recv.
    size_t start = 0;
    for (size_t nl; (nl = input.find('\n', start)) != std::string::npos; start = nl + 1) {
      DecodedNative decoded = decodeNative(std::string_view(input).substr(start, nl - start + 1));
      if (!decoded.native) continue;
      if (events_) events_(std::string("ApiReceived type=") + decoded.message.type());
      received_.add(std::move(decoded.message));
    }
    input.erase(0, start);
  }
}

}  // namespace testservers
