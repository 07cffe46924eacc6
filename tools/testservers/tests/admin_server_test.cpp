#include "testservers/admin_server.h"

#include <gtest/gtest.h>

#include <zortest/line_client.h>

#include "testservers/sha256_hex.h"

namespace testservers {
namespace {

using test::LineClient;
using namespace std::chrono_literals;

class AdminServerTest : public ::testing::Test {
 protected:
  AdminServerTest() : server_() { server_.start(); }

  std::unique_ptr<LineClient> connect() { return std::make_unique<LineClient>(server_.address(), server_.port()); }
  static std::string login(const std::string& password = "demo") { return "LOGIN|demo|" + sha256Hex(password) + "\r\n"; }

  AdminServer server_;
};

TEST_F(AdminServerTest, RecordsEveryLineAfterTheLoginAndAnswersHeartbeats) {
  auto client = connect();
  client->send(login());
  client->send("GIVEOUT|B:R:C:1|ORD1|B|IBM\r\nHB\r\nodd line\n");
  EXPECT_EQ(client->readLine(), "OK\r");
  auto odd = server_.waitForLine("odd line");
  ASSERT_TRUE(odd);
  EXPECT_FALSE(odd->crlf);
  auto give = server_.waitForLine("GIVEOUT");
  ASSERT_TRUE(give);
  EXPECT_TRUE(give->crlf);
  EXPECT_TRUE(give->loggedIn);
  EXPECT_EQ(give->fields, (std::vector<std::string>{"GIVEOUT", "B:R:C:1", "ORD1", "B", "IBM"}));
  auto first = server_.waitForLine("LOGIN");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->loggedIn) << "the login itself comes before it is accepted";
  EXPECT_EQ(server_.openConnections().size(), 1u);
}

TEST_F(AdminServerTest, ClosesAConnectionWhoseFirstLineIsNoValidLogin) {
  const std::vector<std::string> openings{"HB\r\n", login("wrong"), "LOGIN|demo|" + sha256Hex("demo") + "\n",
                                          "LOGIN|demo\r\n"};
  size_t n = 0;
  for (const std::string& opening : openings) {
    SCOPED_TRACE(opening);
    auto client = connect();
    client->send(opening);
    EXPECT_TRUE(client->waitClosed());
    EXPECT_TRUE(server_.waitForClosed(++n));
  }
  EXPECT_EQ(server_.received().size(), openings.size());
}

TEST_F(AdminServerTest, IgnoresHeartbeatsWhenItsScriptSaysSo) {
  AdminScript deaf;
  deaf.answerHeartbeats = false;
  server_.setScripts({deaf, AdminScript{}});
  auto first = connect();
  first->send(login() + "HB\r\n");
  ASSERT_TRUE(server_.waitForLine("HB"));
  EXPECT_FALSE(first->readLine(50ms)) << "no answer (it would have been written before the line was recorded)";
  auto second = connect();
  second->send(login() + "HB\r\n");
  EXPECT_EQ(second->readLine(), "OK\r");
}

}  // namespace
}  // namespace testservers
