// The exchange of one history request with the history server: connect,
// send the request string, read the reply header and payload, hand the
// payload to the data object's parser, close. Runs on the manager's worker
// thread, one request at a time; touches the object only through its
// protocol seam (GetSymbol, GetRemote, GetRequestId, SetRemote, SetRequestId,
// SetLastErrorCode, ParseBuffer).
#pragma once
#include <cstdint>
#include <string>

#include "idl/zorhist.h"
#include "win/handle.h"

class CZorHistBase;

// Where and as whom the manager asks, taken when the request starts.
struct HistServer {
  std::string address;  // host name or IP address text
  int32_t port = 1776;
  std::string userName;
  std::string password;  // only its hash goes on the wire
  // Manual-reset; set when the manager shuts down: the exchange ends at
  // once (its result is dropped without an event).
  HANDLE stopEvent = nullptr;
};

// errNoError when the object now holds the reply's records; else the
// client-side, server-side or parser code of the failure, with the
// object's last error set (the socket error, 0 for a refused header, a
// server's code or a failure to parse).
enumHistErrorType MakeHistRequest(CZorHistBase& object, const HistServer& server);
