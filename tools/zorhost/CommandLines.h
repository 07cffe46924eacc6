// CommandLines: reads zorhost's command lines from standard input on a
// thread of its own and hands them to the host thread: Ready() is an event
// set while lines wait, Take() (host thread) returns them in order and
// resets it. The thread ends at the end of the input or when the object is
// destroyed (it waits with poll, never blocked in a read it cannot leave).
#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "win/sync.h"

class CommandLines {
 public:
  CommandLines();
  ~CommandLines();
  CommandLines(const CommandLines&) = delete;
  CommandLines& operator=(const CommandLines&) = delete;

  HANDLE Ready() const { return m_hReady; }
  std::deque<std::string> Take();

 private:
  void Run();

  HANDLE m_hReady;
  int m_stopPipe[2] = {-1, -1};  // written once to end the thread
  std::mutex m_mutex;            // m_lines
  std::deque<std::string> m_lines;
  std::thread m_thread;
};
