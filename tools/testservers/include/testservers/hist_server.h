// The test history server: one request per connection, in the server's
// tag=value dialect with ';' between fields. It checks each request (the
// head's body length, the checksum, the user's SHA-256 password digest, the
// body's fields), answers by a per-connection script, generated history
// (hist_data.h) by default, and records every request for bounded waits.
// Tests call it from their own thread; the server reads on its I/O thread
// and writes each reply from a thread of its own, so a reply may trickle or
// wait for the test's release() while other connections are served.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testservers/hist_data.h"
#include "testservers/line_server.h"
#include "testservers/recorder.h"

namespace testservers {

inline constexpr const char* kHistTestUser = "demo";
inline constexpr const char* kHistTestPassword = "demo";
inline constexpr int32_t kHistInvalidRequest = 12;  // the server's code for a malformed request
inline constexpr int32_t kHistInvalidUser = 18;     // for a wrong user or password

// What the server does on one connection. Connection k (1-based) follows the
// k-th script; the last script serves every later connection.
struct HistScript {
  bool silent = false;      // read the request, answer nothing, keep the connection
  std::string raw;          // when not empty: these bytes are the whole reply
  // 571 whatever the request holds; otherwise 18 for a refused login, 12 for
  // a malformed request, else 0.
  std::optional<int32_t> serverError;
  std::optional<std::string> lines;   // the payload's text in place of generated history
  std::optional<uint32_t> count;      // the head's record count in place of the lines'
  std::optional<std::vector<uint8_t>> payload;  // the payload's bytes as they stand
  std::optional<int32_t> payloadLength;         // tag 95 in place of the payload's size
  bool echoRequestId = true;  // false: the reply has no 561
  bool trickle = false;       // the reply one byte a write
  // At each of these offsets (ascending) the reply waits for release();
  // offset 0 holds it whole.
  std::vector<size_t> holdAt;
  // Close the connection after this many bytes of the reply (npos: keep it).
  size_t closeAfter = std::string::npos;
};

struct HistServerOptions {
  ListenOptions listen;
  std::map<std::string, std::string> accounts{{kHistTestUser, kHistTestPassword}};  // user to password
  HistDataOptions data;
  EventSink events;
};

struct ReceivedHistRequest {
  int32_t connection = 0;
  std::string raw;  // the request's bytes as received
  std::map<std::string, std::string> fields;  // tag to value, first occurrence
  HistQuery query;
  int32_t requestId = 0;
  std::string program;                // 581
  std::vector<std::string> problems;  // every failed check of form; empty when sound
  bool loginAccepted = false;         // known user, matching digest

  std::optional<std::string> get(const std::string& tag) const {
    auto it = fields.find(tag);
    return it == fields.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
};

class HistServer : public LineServer {
 public:
  static constexpr uint16_t kDefaultPort = 1776;

  // The default options (copied from one kept for the purpose: an options
  // temporary trips a false uninitialised-use warning of the optimiser).
  HistServer();
  explicit HistServer(HistServerOptions options);
  ~HistServer() override;

  void setScripts(std::vector<HistScript> scripts);
  // Lets the oldest reply waiting at a hold go on (or the next to reach one).
  void release();

  std::vector<ReceivedHistRequest> received() const { return received_.all(); }
  // The n-th (1-based) request since construction, waiting at most timeout.
  std::optional<ReceivedHistRequest> waitForRequest(size_t n = 1,
                                                    std::chrono::milliseconds timeout = kDefaultWait) const;
  // Waits until replies have reached n holds in all.
  bool waitForHeld(size_t n, std::chrono::milliseconds timeout = kDefaultWait) const;
  // Waits until n replies have been written out as far as their script goes.
  bool waitForReplies(size_t n, std::chrono::milliseconds timeout = kDefaultWait) const;

 protected:
  void onAccepted(ConnId id, const std::string& peer) override;
  void onLine(ConnId id, std::string_view request) override;
  std::pair<size_t, size_t> frameIn(std::string_view input) const override;

 private:
  ReceivedHistRequest check(ConnId id, std::string_view request) const;
  std::string reply(const HistScript& script, const ReceivedHistRequest& r) const;
  void write(ConnId id, const HistScript& script, std::string bytes);

  const std::map<std::string, std::string> accounts_;
  const HistDataOptions data_;
  mutable std::mutex mutex_;  // everything below
  mutable std::condition_variable changed_;
  std::vector<std::shared_ptr<const HistScript>> scripts_{std::make_shared<const HistScript>()};
  std::map<ConnId, size_t> connectionIndex_;  // connection to its script's index
  struct Writer {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Writer> writers_;  // finished ones are joined as new ones start
  bool stopping_ = false;
  size_t released_ = 0, held_ = 0, replied_ = 0;
  Recorder<ReceivedHistRequest> received_;
};

}  // namespace testservers
