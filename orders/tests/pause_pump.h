// For tests of the module's own threads on the manual timer clock: a thread
// that lets the queue thread's pause after each batch pass at once, from
// Start until Stop; Start and Stop come from the test thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "CZorOrdersApp.h"
#include "win/timer_clock.h"

namespace orderthreadstest {

// Moves the clock on to `at` unless it is there already.
inline void AdvanceClockTo(ManualTimerClock& clock, uint64_t at) {
  const uint64_t now = clock.NowMs();
  if (at > now) clock.Advance(at - now);
}

class PausePump {
 public:
  ~PausePump() { Stop(); }
  void Start(std::shared_ptr<ManualTimerClock> clock) {
    m_thread = std::thread([this, clock] {
      while (!m_stop) {
        const auto pause = clock->WaitForArmed(
            [&](uint64_t at) { return at == clock->NowMs() + CZorOrdersApp::kBatchSleepMs; },
            std::chrono::milliseconds(20));
        if (pause) AdvanceClockTo(*clock, *pause);
      }
    });
  }
  void Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }

 private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace orderthreadstest
