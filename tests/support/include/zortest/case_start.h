// AtEachCaseStart(action): `action` runs on the main thread before each test
// case of the program starts, also when the program runs all its cases in
// one process; for what test support keeps for the process's life. Call it
// while the program starts (a namespace-scope initialiser).
#pragma once
#include <gtest/gtest.h>

namespace zortest {

inline bool AtEachCaseStart(void (*action)()) {
  class Listener : public ::testing::EmptyTestEventListener {
   public:
    explicit Listener(void (*action)()) : m_action(action) {}
    void OnTestStart(const ::testing::TestInfo&) override { m_action(); }

   private:
    void (*m_action)();
  };
  ::testing::UnitTest::GetInstance()->listeners().Append(new Listener(action));
  return true;
}

}  // namespace zortest
