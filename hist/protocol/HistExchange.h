// One exchange with the history server, on the calling (worker) thread:
// resolve and connect, send the request, read the reply header whole and
// then its payload, close with a reset. Each receive waits at most
// kHistReceiveTimeoutMs on the timer clock (win/timer_clock.h); connect and
// send take the system's time. A HistCancel set from another thread ends the
// exchange at its next wait.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "HistReplyHeader.h"
#include "idl/zorhist.h"

constexpr uint32_t kHistReceiveTimeoutMs = 10000;
constexpr uint16_t kHistDefaultPort = 1776;

// Ends an exchange in progress from any thread; stays set once set.
class HistCancel {
 public:
  HistCancel();
  ~HistCancel();
  HistCancel(const HistCancel&) = delete;
  HistCancel& operator=(const HistCancel&) = delete;
  void Cancel();
  int Fd() const { return m_fd; }  // readable once cancelled

 private:
  int m_fd;
};

struct HistExchangeResult {
  enumHistErrorType error = errNoError;  // a client-side failure; errNoError once the reply is read
  int32_t lastError = 0;                 // the socket error (Winsock number) of the failure
  bool cancelled = false;
  bool headerRead = false;       // the header below is valid (a payload may still have failed)
  HistReplyHeader header;
  std::vector<uint8_t> payload;  // exactly header.payloadLength bytes
};

HistExchangeResult RunHistExchange(const std::string& host, int32_t port, std::string_view request,
                                   const HistCancel* cancel = nullptr);

// What a finished exchange comes to (the rest of the request's outcome):
// a client failure as is; else a non-zero server error code; else no payload
// is errServerSideNoRequestData; else the decoder's result.
template <class Decode>
enumHistErrorType HistOutcome(const HistExchangeResult& r, Decode decode) {
  if (r.error != errNoError) return r.error;
  if (r.header.serverError != 0) return static_cast<enumHistErrorType>(r.header.serverError);
  if (r.payload.empty()) return errServerSideNoRequestData;
  return decode(std::span<const uint8_t>(r.payload));
}
