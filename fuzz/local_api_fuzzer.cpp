// Feeds arbitrary lines to the local API server as its accepted local client
// sends them, one message a line: the server's cut and parse, the login
// against the session's credentials, and the client's orders, cancels and
// replaces, carried out through a real order client (fuzzed first with a
// few of the order server's messages, so that there are orders to change).
// Every message the client processes is forwarded to the server, which
// caches it for the next login. The connection is a stand-in: the server
// listens on a port nobody knows, and its replies go nowhere.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "CAPIServer.h"
#include "CZorOrdersApp.h"
#include "TradingState.h"
#include "fuzz_process.h"
#include "order_session.h"

class CAPIServerTestPeer {
 public:
  static void Accept(CAPIServer& server, uint32_t connection) { server.m_dwClientConnection = connection; }
};

namespace {

// A number the transport hands out to no connection of this process.
constexpr uint32_t kConnection = 0xFFFFFF00u;

bool Credentials(std::string& user, std::string& password) {
  user = orderfuzz::kUser;
  password = "Secret9";
  return true;
}

// The processed messages' copies go to the fuzzed server.
class Forward final : public ILocalApi {
 public:
  explicit Forward(CAPIServer& server) : m_server(server) {}
  void CacheAndSendApiMessage(ZORMessage& msg) override { m_server.CacheAndSendApiMessage(msg); }

 private:
  CAPIServer& m_server;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zorfuzz::StartProcess();
  CAPIServer::SetCredentialsSource(&Credentials);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  orderfuzz::OrderSession session;
  auto* server = new CAPIServer(0, &session.Client(), {});
  Forward forward(*server);
  ILocalApi* const connectionApi = std::exchange(session.Client().Trading().api, &forward);
  CAPIServerTestPeer::Accept(*server, kConnection);
  const std::string account = orderfuzz::kAccount;
  session.FromServer("O|1010=ORD1;1001=10000;1003=IBM;1002=100;1004=10.5;1007=10030;1012=" + account + ";1050=1");
  session.FromServer("A|1010=ORD1;1001=10000;1003=IBM;1002=100;1004=10.5;1007=10030;1012=" + account + ";1050=2");
  zorfuzz::ForEachLine(data, size, [&](std::string_view text) {
    // The transport hands over the line with its "\n" and a NUL after it.
    std::string line = std::string(text) + "\n";
    server->ReceiveData(kConnection, line.data(), static_cast<int>(line.size()));
    // The queue thread's round: the client's messages go to the server that
    // received them.
    while (ZORMessage* msg = theApp.GetNextAPIMessage()) {
      server->ProcessMessage(*msg);
      delete msg;
    }
    session.Drain();
  });
  session.ReadBack();
  session.Client().Trading().api = connectionApi;
  server->Shutdown();
  server->Release();
  return 0;
}
