// A local API client for the tests: connects to the order client's local API
// port from a given loopback address, sends native messages (login, orders,
// cancels, replaces) and records every native line it receives, in order.
// Its reader thread records; the test thread sends and waits (bounded).
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testservers/line_server.h"
#include "testservers/native_message.h"
#include "testservers/recorder.h"

namespace testservers {

class ApiClient {
 public:
  // Connects from `from` (an address of 127.0.0.0/8) to 127.0.0.1:port;
  // throws std::runtime_error when it cannot.
  ApiClient(uint16_t port, const std::string& from = "127.0.0.1", EventSink events = {});
  ~ApiClient();
  ApiClient(const ApiClient&) = delete;
  ApiClient& operator=(const ApiClient&) = delete;

  bool send(const NativeMessage& message);
  bool sendText(const std::string& text);
  // 'L' with 100 and 101, and 123 when a host id is given.
  bool login(const std::string& user, const std::string& password, std::optional<std::string> hostId = {});
  // Closes the connection at once (the peer sees it end).
  void close();

  std::vector<NativeMessage> received() const { return received_.all(); }
  // The n-th (1-based) received message of that type ('\0': any).
  std::optional<NativeMessage> waitFor(char type, size_t n = 1,
                                       std::chrono::milliseconds timeout = kDefaultWait) const;
  std::optional<NativeMessage> waitFor(const std::function<bool(const NativeMessage&)>& match, size_t n = 1,
                                       std::chrono::milliseconds timeout = kDefaultWait) const;
  // True once the server has closed the connection.
  bool waitClosed(std::chrono::milliseconds timeout = kDefaultWait) const;

 private:
  void run();

  int fd_ = -1;
  int wakeFd_ = -1;
  EventSink events_;
  Recorder<NativeMessage> received_;
  Recorder<bool> closed_;
  std::atomic<bool> stopping_{false};
  std::thread reader_;
};

}  // namespace testservers
