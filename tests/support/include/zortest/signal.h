// Waiting in tests, always with a deadline: Signal is the condition a test's
// callback changes and the test thread waits on (any thread notifies, its
// mutex guards what the callback changes); WaitUntil polls a condition that
// has no event to wait on.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zortest {

class Signal {
 public:
  // Runs `change` under the lock, then wakes every waiter.
  void Notify(std::function<void()> change = {}) {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (change) change();
    }
    m_changed.notify_all();
  }
  // False when `done` did not hold within `timeout`; `done` runs under the lock.
  bool WaitFor(std::function<bool()> done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, timeout, done);
  }
  std::mutex& Lock() { return m_lock; }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
};

// False when `pred` did not come true within the bound.
template <typename Pred>
bool WaitUntil(Pred pred, int timeoutMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace zortest
