// An append-only record that tests read and wait on: servers add from their
// I/O thread, tests wait (bounded) on a condition variable for the n-th entry
// that matches. Thread-safe.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace testservers {

inline constexpr std::chrono::milliseconds kDefaultWait{10000};

struct ConnectionEvent {
  int32_t connection = 0;
  bool opened = false;  // false: closed
};

template <class T>
class Recorder {
 public:
  void add(T item) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    changed_.notify_all();
  }

  std::vector<T> all() const {
    std::lock_guard lock(mutex_);
    return items_;
  }

  template <class Match>
  size_t count(Match match) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const T& item : items_) n += match(item) ? 1 : 0;
    return n;
  }

  // The n-th (1-based) matching entry, or nullopt once the time is up.
  template <class Match>
  std::optional<T> waitFor(Match match, size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    std::optional<T> found;
    changed_.wait_for(lock, timeout, [&] {
      size_t seen = 0;
      for (const T& item : items_)
        if (match(item) && ++seen == n) {
          found = item;
          return true;
        }
      return false;
    });
    return found;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<T> items_;
};

}  // namespace testservers
