// Internal to zorwin: the timer service. One dispatcher thread keeps the
// schedule on the timer clock and calls each entry when it falls due; a small
// pool of worker threads runs the work the entries hand it (timer-queue
// callbacks). Created on first use and kept for the life of the process.
#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "win/timer_clock.h"

namespace zorwin {

class TimerEntry {
 public:
  virtual ~TimerEntry() = default;
  // On the dispatcher thread, no lock held. `generation` is the schedule's:
  // the entry ignores a firing that a cancel or re-schedule made stale.
  virtual void Due(uint64_t generation) = 0;

  // Service lock: the due time on the clock, and the schedule generation that
  // a cancel or re-schedule moves on.
  uint64_t dueMs = 0;
  uint64_t generation = 0;
};

class TimerService {
 public:
  static TimerService& Get();

  std::mutex& Lock() { return m_lock; }
  // Service lock held: (re)schedules the entry at its dueMs; cancels a schedule.
  void ScheduleLocked(const std::shared_ptr<TimerEntry>& entry);
  void CancelLocked(TimerEntry& entry);
  // Hands work to the pool.
  void Run(std::function<void()> work);
  // The clock was replaced or moved: re-reads it.
  void ClockSwapped(ITimerClock& oldClock, ITimerClock& newClock);
  void Wake();
  // Waits, at most `bound`, until every entry due at the clock's present
  // reading has been handed on and the pool has nothing queued or running.
  bool Settle(std::chrono::milliseconds bound);
  // Waits at most `timeout` (real time) until an entry is scheduled whose due
  // time `match` accepts; that due time, or nullopt.
  std::optional<uint64_t> WaitForScheduled(const std::function<bool(uint64_t)>& match,
                                           std::chrono::milliseconds timeout);

 private:
  TimerService();
  void Dispatch();
  void Work();

  std::mutex m_lock;
  std::condition_variable m_dispatchWake;
  std::condition_variable m_scheduled;  // an entry was (re)scheduled
  std::multimap<uint64_t, std::pair<uint64_t, std::weak_ptr<TimerEntry>>> m_schedule;
  // The clock reading up to which every due entry has been handed on.
  uint64_t m_dispatchedTo = 0;
  std::condition_variable m_dispatched;

  std::mutex m_poolLock;
  std::condition_variable m_poolWake;
  std::deque<std::function<void()>> m_work;
  int m_workers = 0;
  int m_idle = 0;
  std::condition_variable m_poolIdle;
};

}  // namespace zorwin
