// TAutoLockItems<I>: holds a collection's LockItems for one scope and calls
// UnlockItems at its end. The guard does not reference-count the collection;
// the caller keeps it alive for the scope.
#pragma once
#include <type_traits>

#include "com/com_error.h"

template <class I>
class TAutoLockItems {
 public:
  // A failing LockItems raises _com_error, as the interface wrapper does.
  explicit TAutoLockItems(I* collection) : m_collection(collection) {
    if (m_collection) Call([](I* c) { return c->LockItems(); });
  }
  TAutoLockItems(const TAutoLockItems&) = delete;
  TAutoLockItems& operator=(const TAutoLockItems&) = delete;
  // A destructor must not throw: a failing UnlockItems is swallowed here.
  ~TAutoLockItems() {
    if (!m_collection) return;
    try {
      Call([](I* c) { return c->UnlockItems(); });
    } catch (const _com_error&) {
    }
  }

 private:
  // Interfaces whose methods return an HRESULT go through the error-raising
  // wrapper; wrapper methods that raise by themselves are called as they are.
  template <class F>
  void Call(F call) {
    if constexpr (std::is_same_v<decltype(call(m_collection)), HRESULT>)
      _com_util::CheckError(call(m_collection));
    else
      call(m_collection);
  }

  I* m_collection;
};
