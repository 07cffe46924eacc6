// TZorPtr<T>: an intrusive pointer that holds one AddRef'd reference while it
// is non-null. Its operator-> hides AddRef/Release so callers cannot unbalance
// the count through it. One pointer object per thread at a time.
#pragma once
#include <utility>

// The view operator-> hands out: T with AddRef and Release made private.
template <class T>
class _NoAddRefReleaseOnZorPtr : public T {
 private:
  using T::AddRef;
  using T::Release;
};

template <class T>
class TZorPtr {
 public:
  TZorPtr() noexcept = default;
  TZorPtr(T* p) : m_p(p) {  // NOLINT: implicit, as callers assign raw pointers
    if (m_p) m_p->AddRef();
  }
  TZorPtr(const TZorPtr& other) : TZorPtr(other.m_p) {}
  TZorPtr(TZorPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  TZorPtr& operator=(const TZorPtr& other) {
    TZorPtr copy(other);
    std::swap(m_p, copy.m_p);
    return *this;
  }
  TZorPtr& operator=(TZorPtr&& other) noexcept {
    TZorPtr moved(std::move(other));
    std::swap(m_p, moved.m_p);
    return *this;
  }
  ~TZorPtr() {
    if (m_p) m_p->Release();
  }

  operator T*() const noexcept { return m_p; }
  _NoAddRefReleaseOnZorPtr<T>* operator->() const noexcept {
    return reinterpret_cast<_NoAddRefReleaseOnZorPtr<T>*>(m_p);
  }

 private:
  T* m_p = nullptr;
};
