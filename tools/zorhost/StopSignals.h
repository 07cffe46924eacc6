// StopSignals: turns SIGINT and SIGTERM into a stop event that the host
// thread waits on. Made on the main thread before any other thread exists:
// it blocks both signals for the whole process and takes them on a thread of
// its own. A second signal while the host is still shutting down ends the
// process at once.
#pragma once
#include <atomic>
#include <thread>

#include "win/sync.h"

class StopSignals {
 public:
  explicit StopSignals(HANDLE stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that stopped the host, 0 while none came.
  int Received() const { return m_received.load(); }

 private:
  void Run();

  HANDLE m_hStop;
  std::atomic<int> m_received{0};
  std::atomic<bool> m_closing{false};
  std::thread m_thread;
};
