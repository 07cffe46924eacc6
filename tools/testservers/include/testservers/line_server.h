// A line-oriented TCP server on plain POSIX sockets: one I/O thread accepts,
// reads "\n"-terminated lines and hands them to the subclass; sends and closes
// may come from any thread. Listens on loopback addresses only.
// Subclasses must call stop() in their destructor, before their members go.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "testservers/recorder.h"

namespace testservers {

// Receives one line per server event, the event's name first; free texts in
// the details are quoted (see Quoted). Called on the server's threads, so it
// must be safe to call from several at once.
using EventSink = std::function<void(const std::string&)>;

// A free text as one value of an event line: in double quotes, its own
// quotes and backslashes escaped.
std::string Quoted(std::string_view text);

struct ListenOptions {
  std::string address = "127.0.0.1";  // must lie in 127.0.0.0/8
  uint16_t port = 0;                   // 0: the system picks a free port
};

class LineServer {
 public:
  LineServer(std::string name, ListenOptions listen, size_t maxLine, EventSink events);
  virtual ~LineServer();
  LineServer(const LineServer&) = delete;
  LineServer& operator=(const LineServer&) = delete;

  // Binds and starts the I/O thread; throws std::runtime_error when the
  // address is not loopback or cannot be bound. After a stop, start listens
  // again on the same port; records and connection numbers carry on.
  void start();
  // Closes every connection and the listener and joins the I/O thread; from
  // then on connections to the port are refused.
  void stop();
  // Closes the listener but keeps the connections: connections to the port
  // are refused until listenAgain. Any thread, the server's callbacks too.
  void stopListening();
  // Listens on the same port again; throws std::runtime_error when it
  // cannot be bound.
  void listenAgain();

  uint16_t port() const { return port_; }
  const std::string& address() const { return listen_.address; }
  std::string endpoint() const { return listen_.address + ":" + std::to_string(port_); }

  // Bounded waits until n connections have been accepted (or closed) since
  // start; refused connections count as accepted and closed.
  bool waitForConnections(size_t n, std::chrono::milliseconds timeout = kDefaultWait) const;
  bool waitForClosed(size_t n, std::chrono::milliseconds timeout = kDefaultWait) const;
  std::vector<int32_t> openConnections() const;

 protected:
  using ConnId = int32_t;  // 1, 2, ... in accept order

  // I/O thread callbacks. Sends and closes are allowed inside them.
  virtual void onAccepted(ConnId id, const std::string& peer) = 0;
  virtual void onLine(ConnId id, std::string_view line) = 0;
  virtual void onClosed(ConnId) {}
  virtual void onTick() {}
  // Where the first whole frame of `input` ends: {its length as onLine gets
  // it, the bytes it takes}; npos while none is whole. A frame is a line
  // unless a subclass frames otherwise.
  virtual std::pair<size_t, size_t> frameIn(std::string_view input) const;

  // Writes the bytes whole; false when the connection is gone or the write
  // fails (the connection is then closed). A send waiting on a peer that
  // reads nothing gives up when the server stops or the connection is to be
  // reset.
  bool send(ConnId id, std::string_view bytes);
  // Closes after the I/O thread's current step; abortive resets the peer.
  void close(ConnId id, bool abortive);
  // How long one send may wait on a peer that reads nothing before it fails
  // (and closes the connection), 5 s unless changed; and the socket's send
  // buffer in bytes (0: left to the system).
  void setSending(ConnId id, std::chrono::seconds timeout, int32_t bufferBytes = 0);
  // onTick runs every interval on the I/O thread (zero: never).
  void setTickInterval(std::chrono::milliseconds interval);
  // The given connection, or for 0 the newest open one (0 when none).
  ConnId resolve(ConnId connection) const;

  // One event line: its name first, then the server and the details
  // ("LoginAccepted server=perms user=demo connection=1").
  void report(const std::string& event, const std::string& details = {}) const;
  const std::string& name() const { return name_; }

 private:
  struct Conn;
  void run();
  void wake();
  void closeNow(const std::shared_ptr<Conn>& c);
  void readFrom(const std::shared_ptr<Conn>& c);
  void acceptOne();
  int bindListener();
  void applyListenRequests();

  const std::string name_;
  ListenOptions listen_;
  const size_t maxLine_;
  EventSink events_;
  uint16_t port_ = 0;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<int64_t> tickMs_{0};
  std::thread io_;
  std::mutex listenMutex_;  // the two requests below, handed to the I/O thread
  std::condition_variable listenChanged_;
  bool closeListener_ = false;
  int newListenFd_ = -1;

  Recorder<ConnectionEvent> connections_;
  mutable std::mutex connsMutex_;
  std::map<ConnId, std::shared_ptr<Conn>> conns_;
  ConnId nextId_ = 1;
};

}  // namespace testservers
