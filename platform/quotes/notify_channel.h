// Carries notifications to one single-threaded-apartment thread: a hidden
// message-only window of that thread, woken by a posted message, hands each
// queued notification to the target on that thread while it pumps. Level-1
// quotes of a symbol still waiting are replaced by the newer one; other
// notifications wait in order, at most kMaxPending of them.
// Create on the owner thread; Post from any thread. The channel may go
// before its thread (the window then closes when the thread next pumps) or
// after it (posts are then dropped).
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "notification.h"
#include "win/window.h"

namespace zorquotes {

class NotifyChannel;

// Receives the channel's notifications on the channel's thread.
class NotifyTarget {
 public:
  virtual void DeliverOnThread(const Notification& n, const NotifyChannel* channel) = 0;

 protected:
  ~NotifyTarget() = default;
};

class NotifyChannel : public std::enable_shared_from_this<NotifyChannel> {
 public:
  static constexpr size_t kMaxPending = 100000;

  // Null when the window cannot be made.
  static std::shared_ptr<NotifyChannel> Create(std::weak_ptr<NotifyTarget> target);
  ~NotifyChannel();
  NotifyChannel(const NotifyChannel&) = delete;
  NotifyChannel& operator=(const NotifyChannel&) = delete;

  DWORD ThreadId() const { return m_threadId; }
  // False once the owner thread or its window has gone.
  bool Alive() const;
  void Post(Notification n);

  // Windows of channels of this module that still exist (a module with
  // any must stay loaded: they call into its code).
  static size_t LiveWindows();

 private:
  NotifyChannel(std::weak_ptr<NotifyTarget> target, DWORD threadId) : m_target(std::move(target)), m_threadId(threadId) {}
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void RunQueued();

  const std::weak_ptr<NotifyTarget> m_target;
  const DWORD m_threadId;
  HWND m_window = nullptr;
  std::mutex m_lock;  // everything below
  bool m_wakePosted = false;
  std::deque<std::shared_ptr<Notification>> m_queue;
  std::map<std::string, std::shared_ptr<Notification>> m_pendingQuotes;
};

}  // namespace zorquotes
