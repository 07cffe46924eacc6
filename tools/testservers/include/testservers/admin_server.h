// The test administrative server: "|"-separated text lines ending in "\r\n"
// over loopback TCP. Each connection must open with "LOGIN|user|digest" for
// the one known user (the digest being sha256Hex of the password); a missing
// or wrong login closes the connection. Heartbeats ("HB") are answered or
// ignored as the connection's script says; every line is recorded. Tests
// call it from their own thread; the server works on its I/O thread.
#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testservers/line_server.h"
#include "testservers/recorder.h"

namespace testservers {

// What the server does on one connection. Connection k (1-based) follows the
// k-th script; the last script serves every later connection.
struct AdminScript {
  bool answerHeartbeats = true;
  std::string heartbeatAnswer = "OK";  // sent with "\r\n" for each "HB"
};

struct AdminServerOptions {
  ListenOptions listen;
  std::string user = "demo";
  std::string password = "demo";  // plain text; LOGIN must carry its digest
  EventSink events;
};

struct AdminLine {
  int32_t connection = 0;
  std::string text;  // as received, without its line end
  bool crlf = false;  // it ended in "\r\n"
  std::vector<std::string> fields;  // the text split at every "|"
  bool loggedIn = false;  // the connection's LOGIN had been accepted before it
  const std::string& command() const { return fields.front(); }
};

class AdminServer : public LineServer {
 public:
  static constexpr uint16_t kDefaultPort = 8890;

  // The default options (copied from one kept for the purpose: an options
  // temporary trips a false uninitialised-use warning of the optimiser).
  AdminServer();
  explicit AdminServer(AdminServerOptions options);
  ~AdminServer() override;

  void setScripts(std::vector<AdminScript> scripts);

  // Sends the bytes exactly as given (no line end added). Connection 0 means
  // the newest open one. False when it is not open.
  bool sendBytes(std::string_view bytes, int32_t connection = 0);
  void drop(int32_t connection = 0);

  std::vector<AdminLine> received() const { return received_.all(); }
  size_t count(std::string_view command) const;
  // The n-th line with the command received since start, waiting at most
  // timeout.
  std::optional<AdminLine> waitForLine(std::string_view command, size_t n = 1,
                                       std::chrono::milliseconds timeout = kDefaultWait) const;
  // The first line whose whole text (without its line end) is `text`.
  std::optional<AdminLine> waitForText(std::string_view text, std::chrono::milliseconds timeout = kDefaultWait) const;

 protected:
  void onAccepted(ConnId id, const std::string& peer) override;
  void onLine(ConnId id, std::string_view line) override;

 private:
  AdminScript scriptFor(ConnId id) const;

  const std::string user_;
  const std::string digest_;
  mutable std::mutex mutex_;  // scripts_ and loggedIn_
  std::vector<AdminScript> scripts_{AdminScript{}};
  std::vector<ConnId> loggedIn_;
  std::vector<ConnId> greeted_;  // connections whose first line has come
  Recorder<AdminLine> received_;
};

}  // namespace testservers
