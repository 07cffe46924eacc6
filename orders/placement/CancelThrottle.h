// CancelThrottle: when the last cancel request of each order went out, in
// whole seconds of the timer clock (monotonic: GetTickCount64), so that a
// second cancel of an order within two seconds is refused whatever the wall
// clock does meanwhile (midnight, a new year, a daylight-saving change).
// Bounded: when full, the entries too old to refuse anything go first, then
// the oldest. Any thread; its own lock guards the table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class CancelThrottle {
 public:
  static constexpr uint64_t kIntervalSeconds = 2;

  explicit CancelThrottle(size_t capacity);

  // Fewer than two whole seconds since the order's last recorded cancel.
  bool TooSoon(const std::string& order);
  // Records a cancel now unless one was recorded too recently (false then):
  // of two callers racing for the same order, one wins.
  bool TryRecord(const std::string& order);
  void Clear();
  size_t Size();

 private:
  static uint64_t NowSeconds();
  bool TooSoonLocked(const std::string& order, uint64_t now) const;
  void MakeRoomLocked(uint64_t now);

  const size_t m_capacity;
  std::mutex m_lock;
  std::unordered_map<std::string, uint64_t> m_last;  // order number -> second
};
