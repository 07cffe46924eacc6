// What the local API tests share: the API port moved to a free one
// (ZORIPC_PORT_MAP), the session manager's part (the credentials the server
// checks logins against, the host id a login gives it, which it hands on to
// the session's order client), and reads of the messages the API client
// received.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <zortest/plain_peer.h>
#include "CAPIServer.h"
#include "idl/zororders.h"
#include "testservers/api_client.h"

namespace localapitest {

inline constexpr const char* kUser = "Trader";
inline constexpr const char* kPassword = "Secret9";

// The session's credentials; false when the test says the session manager
// is unavailable.
inline std::atomic<bool> g_sessionAvailable{true};
inline bool SessionCredentials(std::string& user, std::string& password) {
  if (!g_sessionAvailable) return false;
  user = kUser;
  password = kPassword;
  return true;
}

// The session manager's host id (-1 until a login gives one) and the
// order client it hands the id to (none unless the test names one).
inline std::atomic<int32_t> g_sessionHostId{-1};
inline std::atomic<IZorOrderClientPriv*> g_sessionOrderClient{nullptr};
inline void SessionHostId(int32_t hostId) {
  g_sessionHostId = hostId;
  if (IZorOrderClientPriv* client = g_sessionOrderClient.load()) client->put_HostId(hostId);
}

// Moves the API port for the test's life and installs the session
// manager's part.
class ApiPort {
 public:
  ApiPort() : port(static_cast<uint16_t>(FreePort())) {
    ::setenv("ZORIPC_PORT_MAP", (std::to_string(CAPIServer::kPort) + "=" + std::to_string(port)).c_str(), 1);
    g_sessionAvailable = true;
    g_sessionHostId = -1;
    g_sessionOrderClient = nullptr;
    CAPIServer::SetCredentialsSource(&SessionCredentials);
    CAPIServer::SetHostIdSink(&SessionHostId);
  }
  ~ApiPort() {
    CAPIServer::SetHostIdSink(nullptr);
    CAPIServer::SetCredentialsSource(nullptr);
    g_sessionOrderClient = nullptr;
    ::unsetenv("ZORIPC_PORT_MAP");
  }
  const uint16_t port;
};

inline std::string Field(const testservers::NativeMessage& m, int32_t fid) { return m.text(fid).value_or("<none>"); }

}  // namespace localapitest
