// One TCP connection to the quote feed on plain POSIX sockets. Start runs a
// thread of its own that parses and resolves the address, connects, writes
// the queued lines in order and reads lines, calling the listener on that
// thread only. After RequestStop no further callback begins; any thread may
// call Send and RequestStop, also a listener callback. The owner serialises
// Start and Stop.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "feed_address.h"
#include "feed_line.h"
#include "feed_line_reader.h"
#include "win/wintypes.h"

namespace zorquotes {

class FeedConnection {
 public:
  class Listener {
   public:
    virtual void OnFeedConnected() = 0;
    // The connection was never made; error is a Winsock number.
    virtual void OnFeedConnectFailed(int32_t error) = 0;
    virtual void OnFeedLine(const FeedLine& line) = 0;
    // The made connection ended: 0 after an orderly close by the feed.
    virtual void OnFeedClosed(int32_t error) = 0;

   protected:
    ~Listener() = default;
  };

  explicit FeedConnection(Listener* listener) : m_listener(listener) {}
  ~FeedConnection();
  FeedConnection(const FeedConnection&) = delete;
  FeedConnection& operator=(const FeedConnection&) = delete;

  // Stops any earlier connection first. A malformed address fails the
  // connection with kWsaEInval.
  void Start(const std::string& address);
  // Queues the encoded line; written once the connection stands, dropped
  // when it ends.
  void Send(std::string line);
  void RequestStop();
  // RequestStop, then waits for the thread to end (pumping a single-threaded
  // apartment's messages meanwhile); on the connection's own thread it lets
  // the thread end by itself instead.
  void Stop();
  bool OnConnectionThread() const;

 private:
  struct Shared;
  struct ThreadStart;
  // The thread is the platform's, so that the module stays loaded until it
  // has left the module's code, also once it was let go to end by itself.
  static DWORD RunThread(void* start);
  static void Run(std::shared_ptr<Shared> shared, std::string address);

  Listener* const m_listener;
  std::shared_ptr<Shared> m_shared;
  HANDLE m_thread = nullptr;
  std::atomic<DWORD> m_threadId{0};
};

}  // namespace zorquotes
