// What the local API tests share: the API port moved to a free one
// (ZORIPC_PORT_MAP), the session's credentials the server checks logins
// against, and reads of the messages the API client received.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <zortest/plain_peer.h>
#include "CAPIServer.h"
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

// Moves the API port for the test's life and installs the credentials.
class ApiPort {
 public:
  ApiPort() : port(static_cast<uint16_t>(FreePort())) {
    ::setenv("ZORIPC_PORT_MAP", (std::to_string(CAPIServer::kPort) + "=" + std::to_string(port)).c_str(), 1);
    g_sessionAvailable = true;
    CAPIServer::SetCredentialsSource(&SessionCredentials);
  }
  ~ApiPort() {
    CAPIServer::SetCredentialsSource(nullptr);
    ::unsetenv("ZORIPC_PORT_MAP");
  }
  const uint16_t port;
};

inline std::string Field(const testservers::NativeMessage& m, int32_t fid) { return m.text(fid).value_or("<none>"); }

}  // namespace localapitest
