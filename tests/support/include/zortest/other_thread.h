// Runs work on a thread of its own and waits at most 10 s for it: false when
// it did not finish, as when a lock the waiting thread holds blocks it (an
// event sink's check that no lock is held while it runs). The thread is
// detached, so a blocked one never hangs the test.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zortest {

inline bool FinishesOnAnotherThread(std::function<void()> work) {
  struct Done {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
  };
  auto done = std::make_shared<Done>();
  std::thread([done, work = std::move(work)] {
    work();
    std::lock_guard<std::mutex> guard(done->lock);
    done->done = true;
    done->changed.notify_all();
  }).detach();
  std::unique_lock<std::mutex> guard(done->lock);
  return done->changed.wait_for(guard, std::chrono::seconds(10), [&] { return done->done; });
}

}  // namespace zortest
