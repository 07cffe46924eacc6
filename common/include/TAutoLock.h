// TAutoLock<T>: a scoped, counting lock on a COM object's own lock (T::Lock /
// T::Unlock). Built on a null object it does nothing. One scope, one thread.
#pragma once
#include <cstdint>

template <class T>
class TAutoLock {
 public:
  explicit TAutoLock(T* object) : m_object(object) { Lock(); }
  TAutoLock(const TAutoLock&) = delete;
  TAutoLock& operator=(const TAutoLock&) = delete;
  ~TAutoLock() {
    while (m_object && m_count >= 1) Unlock();
  }

  void Lock() {
    if (!m_object) return;
    m_object->Lock();
    ++m_count;
  }
  void Unlock() {
    if (!m_object || m_count < 1) return;
    m_object->Unlock();
    --m_count;
  }

  int32_t GetLockCount() const { return m_count; }

 private:
  T* m_object;
  int32_t m_count = 0;
};
