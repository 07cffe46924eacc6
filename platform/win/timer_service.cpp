/*
 * Runs timers with one dispatcher thread and a small pool of workers. The dispatcher sleeps until
 * the earliest due time and calls Due on each live entry, which can pass its callback to the pool
 * through Run. Scheduled items hold weak references and the generation they were made with, so a
 * cancelled or destroyed entry is skipped when its item comes up. m_lock guards the schedule and
 * the generations, m_poolLock the work queue and the worker counts.
 */
#include "timer_service.h"

#include <thread>

namespace zorwin {
namespace {
// Enough for the few timers of a process; a callback that blocks holds one.
constexpr int kMaxWorkers = 8;
}  // namespace

TimerService& TimerService::Get() {
  static TimerService* service = new TimerService;  // threads run until exit
  return *service;
}

TimerService::TimerService() { std::thread([this] { Dispatch(); }).detach(); }

// The caller holds the service lock and has set dueMs. The new generation also invalidates an
// earlier item of the same entry.
void TimerService::ScheduleLocked(const std::shared_ptr<TimerEntry>& entry) {
  ++entry->generation;
  // The dispatcher needs waking only if this is due before everything it already sleeps for.
  const bool first = m_schedule.empty() || entry->dueMs < m_schedule.begin()->first;
  m_schedule.emplace(entry->dueMs, std::make_pair(entry->generation, std::weak_ptr<TimerEntry>(entry)));
  if (first) m_dispatchWake.notify_all();
  m_scheduled.notify_all();
}

// The item stays in the schedule: if it was made at generation 1, the entry is now at 2 and the
// mismatch drops it later.
void TimerService::CancelLocked(TimerEntry& entry) { ++entry.generation; }

std::optional<uint64_t> TimerService::WaitForScheduled(const std::function<bool(uint64_t)>& match,
                                                      std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(m_lock);
  std::optional<uint64_t> found;
  // The condition is tested before sleeping, so a timer scheduled earlier counts too. match runs
  // under the service lock and must not call back into anything that takes it.
  m_scheduled.wait_for(lock, timeout, [&] {
    for (auto& [due, item] : m_schedule) {
      auto entry = item.second.lock();
      if (entry && entry->generation == item.first && match(due)) {
        found = due;
        return true;
      }
    }
    return false;
  });
  return found;
}

void TimerService::Wake() {
  // The dispatcher holds this lock from reading the clock until it sleeps, so a change made before
  // this call is either read or wakes it.
  std::lock_guard<std::mutex> guard(m_lock);
  m_dispatchWake.notify_all();
}

void TimerService::ClockSwapped(ITimerClock& oldClock, ITimerClock& newClock) {
  std::lock_guard<std::mutex> guard(m_lock);
  const uint64_t oldNow = oldClock.NowMs();
  const uint64_t newNow = newClock.NowMs();
  decltype(m_schedule) rebased;
  for (auto& [due, item] : m_schedule) {
    auto entry = item.second.lock();
    if (!entry || entry->generation != item.first) continue;
    // Keeps the remaining time: due at 1500 with the old clock at 1000 becomes 90500 if the new
    // one reads 90000. Overdue entries become due now.
    entry->dueMs = newNow + (due > oldNow ? due - oldNow : 0);
    rebased.emplace(entry->dueMs, item);
  }
  m_schedule.swap(rebased);
  m_dispatchedTo = 0;  // the new clock's readings start afresh
  m_dispatchWake.notify_all();
}

void TimerService::Dispatch() {
  std::unique_lock<std::mutex> lock(m_lock);
  std::vector<std::pair<std::shared_ptr<TimerEntry>, uint64_t>> due;
  for (;;) {
    std::shared_ptr<ITimerClock> clock = GetTimerClock();
    const uint64_t now = clock->NowMs();
    while (!m_schedule.empty() && m_schedule.begin()->first <= now) {
      auto item = m_schedule.begin()->second;
      m_schedule.erase(m_schedule.begin());
      auto entry = item.second.lock();
      if (entry && entry->generation == item.first) due.emplace_back(std::move(entry), item.first);
    }
    if (!due.empty()) {
      // Due may take this same lock to check the generation, so it must be called without it.
      lock.unlock();
      for (auto& [entry, generation] : due) entry->Due(generation);
      due.clear();
      lock.lock();
      // Time has passed and the schedule may have changed, so the clock is read again before
      // sleeping.
      continue;
    }
    // Reached only when nothing due by now is left, so m_dispatchedTo marks the time up to which
    // entries have been handed out.
    if (now > m_dispatchedTo) {
      m_dispatchedTo = now;
      m_dispatched.notify_all();
    }
    if (m_schedule.empty()) {
      m_dispatchWake.wait(lock);
      continue;
    }
    const auto at = clock->RealTimeAt(m_schedule.begin()->first);
    if (at == std::chrono::steady_clock::time_point::max())
      m_dispatchWake.wait(lock);
    else
      m_dispatchWake.wait_until(lock, at);
  }
}

// Waits first for the dispatcher to reach the current time, then for the pool to empty, under one
// shared deadline. Called from a pool callback it would time out, as its own worker is never idle.
bool TimerService::Settle(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  {
    std::unique_lock<std::mutex> lock(m_lock);
    const uint64_t now = GetTimerClock()->NowMs();
    m_dispatchWake.notify_all();
    if (!m_dispatched.wait_until(lock, deadline, [&] { return m_dispatchedTo >= now; })) return false;
  }
  std::unique_lock<std::mutex> lock(m_poolLock);
  return m_poolIdle.wait_until(lock, deadline, [this] { return m_work.empty() && m_idle == m_workers; });
}

void TimerService::Run(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(m_poolLock);
  m_work.push_back(std::move(work));
  if (m_idle == 0 && m_workers < kMaxWorkers) {
    ++m_workers;
    // Counted as idle from the start, because Work subtracts one when it takes an item.
    ++m_idle;
    std::thread([this] { Work(); }).detach();
  }
  m_poolWake.notify_one();
}

void TimerService::Work() {
  std::unique_lock<std::mutex> lock(m_poolLock);
  for (;;) {
    m_poolWake.wait(lock, [this] { return !m_work.empty(); });
    std::function<void()> work = std::move(m_work.front());
    m_work.pop_front();
    --m_idle;
    lock.unlock();
    work();
    // Drops what the work captured, such as a timer reference, before this worker counts as idle
    // and Settle can return.
    work = nullptr;
    lock.lock();
    if (++m_idle == m_workers && m_work.empty()) m_poolIdle.notify_all();
  }
}

}  // namespace zorwin
