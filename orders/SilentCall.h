// CSilentCall: while one that is on lives, the order client is silent on
// the constructing thread only (no box, no confirmation), so that a call
// made for the local API's client never turns silent mode on or off for
// the session's other callers. Scoped to one thread; nests.
#pragma once

class CSilentCall {
 public:
  explicit CSilentCall(bool on) : m_on(on) {
    if (m_on) ++t_depth;
  }
  ~CSilentCall() {
    if (m_on) --t_depth;
  }
  CSilentCall(const CSilentCall&) = delete;
  CSilentCall& operator=(const CSilentCall&) = delete;

  static bool IsActive() { return t_depth > 0; }

 private:
  const bool m_on;
  static inline thread_local int t_depth = 0;
};
