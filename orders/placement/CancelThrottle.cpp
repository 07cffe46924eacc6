/*
 * Keeps one time per order number under a single lock; TooSoon only looks, while TryRecord looks
 * and stores in one locked step, and the helpers ending in Locked expect the caller to hold m_lock
 * already.
 */
#include "CancelThrottle.h"

#include <algorithm>

#include "win/timer_clock.h"

// A capacity of 0 becomes 1, so MakeRoomLocked, called with a full table, cannot reach min_element
// with an empty map.
CancelThrottle::CancelThrottle(size_t capacity) : m_capacity(std::max<size_t>(capacity, 1)) {
  m_last.reserve(m_capacity);
}

uint64_t CancelThrottle::NowSeconds() { return GetTickCount64() / 1000; }

bool CancelThrottle::TooSoonLocked(const std::string& order, uint64_t now) const {
  auto it = m_last.find(order);
  return it != m_last.end() && now - it->second < kIntervalSeconds;
}

bool CancelThrottle::TooSoon(const std::string& order) {
  std::lock_guard<std::mutex> guard(m_lock);
  return TooSoonLocked(order, NowSeconds());
}

bool CancelThrottle::TryRecord(const std::string& order) {
  const uint64_t now = NowSeconds();
  std::lock_guard<std::mutex> guard(m_lock);
  if (TooSoonLocked(order, now)) return false;
  // An order already in the table is overwritten in place, so nothing needs to go for it.
  if (m_last.size() >= m_capacity && m_last.find(order) == m_last.end()) MakeRoomLocked(now);
  m_last[order] = now;
  return true;
}

void CancelThrottle::MakeRoomLocked(uint64_t now) {
  for (auto it = m_last.begin(); it != m_last.end();)
    it = now - it->second >= kIntervalSeconds ? m_last.erase(it) : std::next(it);
  if (m_last.size() < m_capacity) return;
  m_last.erase(std::min_element(m_last.begin(), m_last.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; }));
}

void CancelThrottle::Clear() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_last.clear();
}

size_t CancelThrottle::Size() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_last.size();
}
