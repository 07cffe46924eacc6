// The log viewer's window, found by its window class, stands here as a Unix
// datagram socket of that name in the runtime folder (socket 0600 in a 0700
// folder). "Finding the window" is that socket existing and accepting;
// posting a text (the viewer message) or the quit message sends one datagram.
// The sender functions may be called from any thread; a ZorViewerWindow
// belongs to the viewer program's thread that reads it.
#pragma once
#include <string>

#include "win/wintypes.h"

ZOR_PLATFORM_API bool ZorFindViewerWindow(const char* windowClass);
// False when no viewer of the class takes the datagram (none running, or its
// queue is full: a stuck viewer never blocks the sender).
ZOR_PLATFORM_API bool ZorPostViewerText(const char* windowClass, const char* text, size_t length);
ZOR_PLATFORM_API bool ZorPostViewerQuit(const char* windowClass);

// The viewer's end: owns the socket from Create until it is destroyed.
class ZOR_PLATFORM_API ZorViewerWindow {
 public:
  enum class Event { Text, Quit, Timeout, Gone, Error };

  ZorViewerWindow() = default;
  ~ZorViewerWindow();
  ZorViewerWindow(const ZorViewerWindow&) = delete;
  ZorViewerWindow& operator=(const ZorViewerWindow&) = delete;

  // Binds the socket; false when a viewer of the class is already running or
  // the runtime folder cannot be used.
  bool Create(const char* windowClass);
  // Waits up to timeoutMs for the next datagram from a process of this user.
  // Gone: the socket was removed from the folder (the viewer should end).
  Event Receive(std::string* text, int timeoutMs);

 private:
  int fd_ = -1;
  std::string path_;
  unsigned long inode_ = 0;
};
