/*
 * Sends through ZORMulticastServer and receives the datagrams on a real socket joined to the
 * group. GroupReceiver gets its port from the system, and the senders are then pointed at that
 * port, so the receiver must exist before them. Senders that fail to start are judged by their log
 * lines alone, taken with TakeLoggedLines.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "ZORMessage.h"
#include "ZORMulticastServer.h"
#include <zortest/log_capture.h>

namespace {

constexpr const char* kGroup = "239.255.77.14";

// A datagram as a receiver saw it.
struct Datagram {
  std::string text;
  std::string source;
  // Stays -1 when the system delivered no time-to-live with the datagram.
  int ttl = -1;
};

// A receiver joined to the group on one interface, with its own port.
class GroupReceiver {
 public:
  GroupReceiver(const char* group, const char* interfaceAddress) : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    ::setsockopt(fd_, IPPROTO_IP, IP_RECVTTL, &one, sizeof one);
    // The port is left at 0, so the system picks a free one and test runs at the same time do not
    // meet.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, group, &address.sin_addr);
    socklen_t size = sizeof address;
    ip_mreq membership{};
    membership.imr_multiaddr = address.sin_addr;
    ::inet_pton(AF_INET, interfaceAddress, &membership.imr_interface);
    // Order matters: getsockname can report the chosen port only after the bind. Binding to the
    // group address also keeps out datagrams sent to other addresses on that port.
    joined_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
              ::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0;
    port_ = ntohs(address.sin_port);
  }
  ~GroupReceiver() { ::close(fd_); }
  bool joined() const { return joined_; }
  int port() const { return port_; }

  // The next datagram, or nothing within the bound.
  std::unique_ptr<Datagram> Next(int timeoutMs = 10000) {
    pollfd p{fd_, POLLIN, 0};
    // Both a timeout and a poll error end as null.
    if (::poll(&p, 1, timeoutMs) != 1) return nullptr;
    // Larger than any UDP payload, so a datagram is never cut short.
    char buffer[65536];
    char control[256];
    sockaddr_in from{};
    iovec io{buffer, sizeof buffer};
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd_, &msg, 0);
    if (n < 0) return nullptr;
    auto d = std::make_unique<Datagram>();
    d->text.assign(buffer, static_cast<size_t>(n));
    char source[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, source, sizeof source);
    d->source = source;
    // The time-to-live comes as a control message, and only because the constructor switched on
    // IP_RECVTTL.
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
      if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) d->ttl = *reinterpret_cast<int*>(CMSG_DATA(c));
    return d;
  }

 private:
  int fd_;
  bool joined_ = false;
  int port_ = 0;
};

TEST(ZORMulticastServer, SendsEachTextAsOneDatagramWithTimeToLiveTwo) {
  // Joined before anything is sent, since a multicast datagram with no member to take it is lost.
  GroupReceiver receiver(kGroup, "127.0.0.1");
  ASSERT_TRUE(receiver.joined());
  const std::string address = std::string(kGroup) + ":" + std::to_string(receiver.port());
  ZORMessage message;
  message.SetMessageType('Q');
  message.SetMessageField(55, "IBM");
  std::string native;
  // The expected text for the ZORMessage overload, which must send just this.
  ASSERT_TRUE(message.GetMessage(native));

  ZORMulticastServer byAddress(address.c_str(), "127.0.0.1");
  ZORMulticastServer byParts(kGroup, "127.0.0.1", receiver.port());
  EXPECT_TRUE(byAddress.SendMessageA(std::string("text with\nline ends\n")));
  EXPECT_TRUE(byParts.SendMessageA("c text"));
  EXPECT_TRUE(byAddress.SendMessageA(message));
  // Two senders share the one receiver, and the datagrams are expected in the order they were
  // sent.
  for (const std::string& expected : {std::string("text with\nline ends\n"), std::string("c text"), native}) {
    const auto datagram = receiver.Next();
    ASSERT_NE(datagram, nullptr) << "no datagram for " << expected;
    EXPECT_EQ(datagram->text, expected);
    EXPECT_EQ(datagram->ttl, 2);
    EXPECT_EQ(datagram->source, "127.0.0.1");
  }
  // Successful starts and sends write nothing to the log.
  EXPECT_TRUE(TakeLoggedLines().empty());
}

TEST(ZORMulticastServer, WithoutAnInterfaceSendsFromTheDefaultOne) {
  GroupReceiver receiver("239.1.2.3", "0.0.0.0");
  ASSERT_TRUE(receiver.joined());
  ZORMulticastServer sender(("239.1.2.3:" + std::to_string(receiver.port())).c_str(), nullptr);
  // With no interface given, the routing table decides, and a machine may have no multicast route.
  // A send that succeeds must still arrive.
  if (!sender.SendMessageA("hello")) GTEST_SKIP() << "no route for multicast on this machine";
  const auto datagram = receiver.Next();
  ASSERT_NE(datagram, nullptr);
  EXPECT_EQ(datagram->text, "hello");
  EXPECT_EQ(datagram->ttl, 2);
}

TEST(ZORMulticastServer, ASenderThatDidNotStartFailsEverySendAndLogsIt) {
  struct Row {
    const char* address;
    const char* interfaceAddress;
    std::vector<std::string> startLog;
  };
  // The unusable interface logs two lines, the first with 22, which is EINVAL. "7x" and the
  // missing port both end as port 0, while 70000 parses but lies above 65535.
  const Row rows[] = {
      {"239.255.77.14:7000", "no address",
       {"ZORMulticastServer::StartMulticast(): IP_MULTICAST_IF failed for no address, WSAGetLastError returned 22",
        "ZORMulticastServer::StartMulticast(): Unable to bind to no address"}},
      {"not.a.group:7000", nullptr, {"ZORMulticastServer::StartMulticast(): bad group address not.a.group:7000"}},
      {"239.255.77.14", nullptr, {"ZORMulticastServer::StartMulticast(): bad group address 239.255.77.14:0"}},
      {"239.255.77.14:70000", nullptr, {"ZORMulticastServer::StartMulticast(): bad group address 239.255.77.14:70000"}},
      {"239.255.77.14:7x", nullptr, {"ZORMulticastServer::StartMulticast(): bad group address 239.255.77.14:0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    // Empties the log, so that the lines taken below belong to this row's sender.
    TakeLoggedLines();
    ZORMulticastServer sender(row.address, row.interfaceAddress);
    std::vector<std::string> texts;
    for (const LoggedLine& line : TakeLoggedLines()) {
      // Start failures are logged as ZD_WARNING and failed sends as ZD_DEBUG, seen here as 4 and
      // 1.
      EXPECT_EQ(line.severity, 4) << line.text;
      texts.push_back(line.text);
    }
    EXPECT_EQ(texts, row.startLog);
    EXPECT_FALSE(sender.SendMessageA("lost"));
    const auto lines = TakeLoggedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].severity, 1);
    // 9 is EBADF, which Send reports when there is no socket.
    EXPECT_EQ(lines[0].text, "ZORMulticastServer::SendMessage: sendto() failed, WSAGetLastError() returns 9");
  }
}

}  // namespace
