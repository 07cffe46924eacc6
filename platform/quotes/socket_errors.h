// Error codes of the connection events (OnConnect, OnClose): Winsock
// numbers, which is what the callers log; 0 means no error (a connection
// made, or an orderly close).
#pragma once
#include <cstdint>

namespace zorquotes {

constexpr int32_t kWsaEAccess = 10013;        // the feed refused the login
constexpr int32_t kWsaEInval = 10022;         // the remote address is not HOST or HOST:PORT
constexpr int32_t kWsaEMsgSize = 10040;       // a feed line longer than the protocol allows
constexpr int32_t kWsaENetUnreach = 10051;
constexpr int32_t kWsaEConnAborted = 10053;   // any other failure of the connection
constexpr int32_t kWsaEConnReset = 10054;
constexpr int32_t kWsaETimedOut = 10060;
constexpr int32_t kWsaEConnRefused = 10061;
constexpr int32_t kWsaEHostUnreach = 10065;
constexpr int32_t kWsaHostNotFound = 11001;

// The Winsock number for a POSIX errno value.
int32_t WsaErrorFromErrno(int error);

}  // namespace zorquotes
