// CItemsLock: the recursive lock of an object whose LockItems/UnlockItems
// hand that lock to its callers. It knows the thread that holds it, so an
// unlock from a thread that holds nothing is refused (false) instead of
// undefined. Lock and Unlock come in pairs on one thread.
#pragma once
#include <atomic>
#include <mutex>
#include <thread>

class CItemsLock {
 public:
  void Lock() {
    m_mutex.lock();
    if (m_depth++ == 0) m_owner.store(std::this_thread::get_id());
  }
  bool Unlock() {
    // Only the holder sets its own id here, so no other thread reads it.
    if (m_owner.load() != std::this_thread::get_id()) return false;
    if (--m_depth == 0) m_owner.store(std::thread::id());
    m_mutex.unlock();
    return true;
  }

  // Scoped: holds the lock from construction to destruction.
  class Hold {
   public:
    explicit Hold(CItemsLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~Hold() { m_lock.Unlock(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    CItemsLock& m_lock;
  };

 private:
  std::recursive_mutex m_mutex;
  std::atomic<std::thread::id> m_owner{};
  int m_depth = 0;  // under m_mutex
};
