// CMatPtr<T>: the chart's counted shared pointer. The first pointer made
// from a raw object allocates a counter record {object, count}; copies share
// it, and the last one to go deletes the object as a T* (so a T whose
// destructor is virtual is destroyed whole). The count is a plain integer:
// a pointer, its copies and the object belong to the chart's one UI thread.
#pragma once
#include <cstdint>

template <class T>
class CMatPtr {
 public:
  // Null gives an empty pointer with no counter.
  explicit CMatPtr(T* object) : m_pCounter(object ? new Counter{object, 1} : nullptr) {}
  CMatPtr(const CMatPtr& other) : m_pCounter(nullptr) { Acquire(other.m_pCounter); }
  CMatPtr& operator=(const CMatPtr& other) {
    if (this != &other) {
      Release();
      Acquire(other.m_pCounter);
    }
    return *this;
  }
  virtual ~CMatPtr() { Release(); }

  // Only for a pointer that is not empty.
  T* operator->() const { return m_pCounter->object; }
  // The object, or null when the pointer is empty.
  T* GetPtr() const { return m_pCounter ? m_pCounter->object : nullptr; }

 private:
  struct Counter {
    T* object;
    uint32_t count;
  };

  void Acquire(Counter* counter) {
    m_pCounter = counter;
    if (m_pCounter) ++m_pCounter->count;
  }
  void Release() {
    if (!m_pCounter) return;
    Counter* counter = m_pCounter;
    m_pCounter = nullptr;
    if (--counter->count == 0) {
      delete counter->object;
      delete counter;
    }
  }

  Counter* m_pCounter;
};
