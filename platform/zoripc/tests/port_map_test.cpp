// ZORIPC_PORT_MAP moves listeners and connections from a listed port to its
// partner; malformed entries are logged and left out, the rest still apply.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <zortest/log_capture.h>
#include <zortest/plain_peer.h>
#include "zoripc/zoripc.h"

namespace {

void OnConnection(uint32_t, const char*, int) {}
void OnData(uint32_t, void*, int) {}
void OnDisconnect(uint32_t) {}
IPCCallbacks g_callbacks{OnConnection, OnData, OnDisconnect};

// A loopback port held bound but not listening: connections to it are
// refused, and no connection can take it as its own local port.
class RefusingPort {
 public:
  RefusingPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_socket.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  int port() const { return m_socket.LocalPort(); }

 private:
  PlainSocket m_socket;
};

class PortMap : public ::testing::Test {
 protected:
  void SetUp() override {
    InitIPC();
    TakeLoggedLines();
  }
  void TearDown() override {
    ::unsetenv("ZORIPC_PORT_MAP");
    CloseIPC();
  }
  static void SetMap(const std::string& text) { ::setenv("ZORIPC_PORT_MAP", text.c_str(), 1); }
};

TEST_F(PortMap, ConnectionsGoToTheMappedPort) {
  PlainServer server;
  RefusingPort refusing;
  const int listed = refusing.port();
  SetMap("1=2," + std::to_string(listed) + "=" + std::to_string(server.port()));
  const uint32_t connection = OpenConnection("127.0.0.1", listed, &g_callbacks);
  ASSERT_NE(connection, 0u);
  const PlainSocket accepted = server.Accept();  // kept open so the connection stays up
  EXPECT_GE(accepted.fd(), 0);
  EXPECT_TRUE(CloseConnection(connection));

  ::unsetenv("ZORIPC_PORT_MAP");  // read again: nothing listens on the listed port itself
  EXPECT_EQ(OpenConnection("127.0.0.1", listed, &g_callbacks), 0u);
}

TEST_F(PortMap, ListenersListenOnTheMappedPort) {
  RefusingPort refusing;
  const int listed = refusing.port();
  const int mapped = FreePort();
  SetMap(std::to_string(listed) + "=" + std::to_string(mapped));
  const uint32_t listener = OpenListener(listed, &g_callbacks);
  ASSERT_NE(listener, 0u);
  EXPECT_GE(PlainConnect(mapped).fd(), 0);
  EXPECT_LT(PlainConnect(listed).fd(), 0);
  EXPECT_TRUE(CloseListener(listener));
}

TEST_F(PortMap, MalformedEntriesAreLoggedAndIgnored) {
  PlainServer server;
  RefusingPort refusing;
  const std::string listed = std::to_string(refusing.port());
  const std::string good = listed + "=" + std::to_string(server.port());
  SetMap("junk,1=,=2,70000=1,3=0,4=5=6,7=8x, 9=10,," + good + "," + listed + "=11");
  const uint32_t connection = OpenConnection("127.0.0.1", std::stoi(listed), &g_callbacks);
  ASSERT_NE(connection, 0u);
  const PlainSocket accepted = server.Accept();  // kept open so the connection stays up
  EXPECT_GE(accepted.fd(), 0);
  EXPECT_TRUE(CloseConnection(connection));

  std::vector<std::string> warned;
  for (const LoggedLine& line : TakeLoggedLines())
    if (line.severity == 4) warned.push_back(line.text);
  std::vector<std::string> expected;
  for (const std::string& entry :
       std::vector<std::string>{"junk", "1=", "=2", "70000=1", "3=0", "4=5=6", "7=8x", " 9=10", "", listed + "=11"})
    expected.push_back("ZORIPC: ignoring malformed port map entry '" + entry + "' in ZORIPC_PORT_MAP");
  EXPECT_EQ(warned, expected);
}

}  // namespace
