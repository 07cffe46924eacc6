// One open handle of the transport library: a stream connection, a listener
// or a multicast receiver, each served by a thread of its own that is the
// only one to read its socket and that runs its callbacks. The handle table
// holds each endpoint until its thread has ended it.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "message_framer.h"
#include "zoripc/zoripc.h"

namespace zoripc {

// Whether an endpoint that may still call through the record exists.
bool CallbacksInUse(const IPCCallbacks* callbacks);

class Endpoint : public std::enable_shared_from_this<Endpoint> {
 public:
  enum class Kind { kStream, kFixStream, kListener, kMulticast };
  Endpoint(Kind kind, int fd, IPCCallbacks* callbacks);
  ~Endpoint();

  // Enters the table and starts the endpoint's thread; answers the handle, or
  // 0 (and closes the socket) when the thread cannot start. An accepted
  // stream reports itself through the connection callback first.
  uint32_t Start(bool accepted = false, std::string address = {}, int port = 0);
  // Asks the thread to end; the disconnect callback follows from it.
  void RequestClose();
  // Waits until the thread has closed the socket (never from that thread).
  void WaitClosed();
  bool Send(const char* bytes, size_t length);
  // Streams only: false for the other kinds and once closing.
  bool SetPaused(bool paused);
  bool SetReceiveBuffer(int bytes);
  bool IsOpen() const { return !m_closing; }
  // The connected peer's address (getpeername); false once closed.
  bool PeerAddress(sockaddr_storage& out);

  const Kind kind;

 private:
  void RunStream(bool accepted, const std::string& address, int port);
  void RunListener();
  void RunMulticast();
  // Listeners and multicast receivers: waits for the socket to be readable;
  // false when closing.
  bool WaitReadable();
  enum class Delivered { kNeedMore, kPaused, kStop };
  // Hands every whole message to the data callback until none is left
  // (kNeedMore), reading is paused, or the stream cannot go on.
  Delivered Deliver(MessageFramer& framer);
  // A paused stream: waits until resumed; false when closing.
  bool WaitWhilePaused();
  void Wake();
  void Finish(bool reportDisconnect);

  uint32_t m_handle = 0;
  IPCCallbacks* const m_callbacks;
  std::string m_peer;  // "address:port", for log lines
  std::atomic<bool> m_closing{false};
  std::atomic<bool> m_paused{false};
  std::mutex m_lock;  // the two descriptors, m_closed
  std::mutex m_sendLock;
  std::condition_variable m_closedWake;
  int m_fd;
  int m_wakeFd = -1;
  bool m_closed = false;
};

// The handle table.
std::shared_ptr<Endpoint> FindEndpoint(uint32_t handle);
uint32_t MaxMessage();
bool AbortiveClose();

}  // namespace zoripc
