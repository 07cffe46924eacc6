// A wall clock (IZorClock) that stands where the test puts it, and its
// installer. Any thread may read it while the test's thread sets it.
// InstalledWall removes the clock at the end of its scope but keeps the clock
// itself for the life of the process: a thread may still read the wall clock
// at the moment a test removes it.
#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "win/clock.h"

namespace zortest {

// Milliseconds since 1970 of a UTC calendar instant.
constexpr int64_t UtcMs(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                        int ms = 0) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / month / day};
  return duration_cast<milliseconds>(date.time_since_epoch()).count() +
         ((hour * 60LL + minute) * 60LL + second) * 1000LL + ms;
}

class FixedWall : public IZorClock {
 public:
  explicit FixedWall(int64_t unixMs = 0) : m_ms(unixMs) {}
  // With a step set, each reading is that much later than the one before:
  // code that reads the clock twice where once is right meets two instants.
  int64_t NowUnixMs() override { return m_ms.fetch_add(m_step.load()); }
  void Set(int64_t unixMs) { m_ms = unixMs; }
  void Advance(int64_t ms) { m_ms += ms; }
  void StepEachReading(int64_t ms) { m_step = ms; }

 private:
  std::atomic<int64_t> m_ms;
  std::atomic<int64_t> m_step{0};
};

// Installs a fixed wall clock standing at `unixMs` for its scope, then the
// system clock again.
class InstalledWall {
 public:
  explicit InstalledWall(int64_t unixMs = 0) : m_wall(Kept(unixMs)) { ZorSetClock(&m_wall); }
  ~InstalledWall() { ZorSetClock(nullptr); }
  InstalledWall(const InstalledWall&) = delete;
  InstalledWall& operator=(const InstalledWall&) = delete;

  int64_t NowUnixMs() const { return m_wall.NowUnixMs(); }
  void Set(int64_t unixMs) { m_wall.Set(unixMs); }
  void Advance(int64_t ms) { m_wall.Advance(ms); }
  void StepEachReading(int64_t ms) { m_wall.StepEachReading(ms); }

 private:
  static FixedWall& Kept(int64_t unixMs) {
    static std::mutex lock;
    static auto* kept = new std::vector<std::unique_ptr<FixedWall>>;
    std::lock_guard<std::mutex> hold(lock);
    kept->push_back(std::make_unique<FixedWall>(unixMs));
    return *kept->back();
  }

  FixedWall& m_wall;
};

}  // namespace zortest
