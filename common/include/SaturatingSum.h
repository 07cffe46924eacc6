// Sums of counts that come from outside (a server, a feed, a file) stop at
// the ends of their type instead of wrapping: a hostile or corrupt value
// can make a counter wrong, never negative or undefined. Pure; any thread.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

// `value` brought into T's range, and no higher than `high`.
template <class T>
constexpr T Saturated(int64_t value, int64_t high = std::numeric_limits<T>::max()) {
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4, "counts of at most 32 bits");
  return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), high));
}

// a + b and a - b, worked out in 64 bits (where two 32-bit values cannot
// overflow) and then saturated to T.
template <class T, class U>
constexpr T SaturatingAdd(T a, U b, int64_t high = std::numeric_limits<T>::max()) {
  static_assert(std::is_integral_v<U> && sizeof(U) <= 4, "amounts of at most 32 bits");
  return Saturated<T>(int64_t{a} + int64_t{b}, high);
}
template <class T, class U>
constexpr T SaturatingSub(T a, U b) {
  static_assert(std::is_integral_v<U> && sizeof(U) <= 4, "amounts of at most 32 bits");
  return Saturated<T>(int64_t{a} - int64_t{b});
}

// counter += amount, saturated (and no higher than `high`).
template <class T, class U>
constexpr void AddSaturating(T& counter, U amount, int64_t high = std::numeric_limits<T>::max()) {
  counter = SaturatingAdd(counter, amount, high);
}
