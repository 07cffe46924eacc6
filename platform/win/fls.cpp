#include "win/fls.h"

#include <pthread.h>

#include <atomic>
#include <mutex>

namespace {

// One thread's values. The owning thread reads them without the lock; every
// write and every hand-over to a callback happens under the table lock.
struct ThreadValues {
  std::atomic<void*> values[FLS_MAXIMUM_AVAILABLE] = {};
  ThreadValues* prev = nullptr;  // the live list, table lock
  ThreadValues* next = nullptr;
};

void ThreadEnded(void* values);

// The slots and the values of every live thread that set one. Never freed:
// a thread may end after every static object is gone.
struct Table {
  Table() { pthread_key_create(&key, &ThreadEnded); }
  std::mutex lock;
  std::atomic<bool> used[FLS_MAXIMUM_AVAILABLE] = {};
  PFLS_CALLBACK_FUNCTION callbacks[FLS_MAXIMUM_AVAILABLE] = {};  // lock
  ThreadValues* live = nullptr;                                  // lock
  pthread_key_t key{};  // its destructor is how a thread's end is heard
};

Table& Slots() {
  static Table* table = new Table;
  return *table;
}

thread_local ThreadValues* t_values = nullptr;

// Hands the value of slot i to its callback; table lock held.
void Release(Table& table, ThreadValues& thread, DWORD i) {
  void* value = thread.values[i].exchange(nullptr);
  if (value && table.callbacks[i]) table.callbacks[i](value);
}

void ThreadEnded(void* p) {
  auto* thread = static_cast<ThreadValues*>(p);
  Table& table = Slots();
  {
    std::lock_guard<std::mutex> guard(table.lock);
    for (DWORD i = 0; i < FLS_MAXIMUM_AVAILABLE; ++i)
      if (table.used[i].load(std::memory_order_relaxed)) Release(table, *thread, i);
    (thread->prev ? thread->prev->next : table.live) = thread->next;
    if (thread->next) thread->next->prev = thread->prev;
  }
  if (t_values == thread) t_values = nullptr;
  delete thread;
}

bool Valid(DWORD index) {
  if (index < FLS_MAXIMUM_AVAILABLE && Slots().used[index].load(std::memory_order_acquire)) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

}  // namespace

DWORD FlsAlloc(PFLS_CALLBACK_FUNCTION callback) {
  Table& table = Slots();
  std::lock_guard<std::mutex> guard(table.lock);
  for (DWORD i = 0; i < FLS_MAXIMUM_AVAILABLE; ++i) {
    if (table.used[i].load(std::memory_order_relaxed)) continue;
    table.callbacks[i] = callback;
    table.used[i].store(true, std::memory_order_release);
    return i;
  }
  SetLastError(ERROR_NO_MORE_ITEMS);
  return FLS_OUT_OF_INDEXES;
}

void* FlsGetValue(DWORD index) {
  if (!Valid(index)) return nullptr;
  return t_values ? t_values->values[index].load(std::memory_order_acquire) : nullptr;
}

BOOL FlsSetValue(DWORD index, void* value) {
  Table& table = Slots();
  std::lock_guard<std::mutex> guard(table.lock);
  if (!Valid(index)) return FALSE;
  if (!t_values) {
    if (!value) return TRUE;
    auto* thread = new ThreadValues;
    thread->next = table.live;
    if (table.live) table.live->prev = thread;
    table.live = thread;
    t_values = thread;
    pthread_setspecific(table.key, thread);
  }
  t_values->values[index].store(value, std::memory_order_release);
  return TRUE;
}

BOOL FlsFree(DWORD index) {
  Table& table = Slots();
  std::lock_guard<std::mutex> guard(table.lock);
  if (!Valid(index)) return FALSE;
  for (ThreadValues* thread = table.live; thread; thread = thread->next) Release(table, *thread, index);
  table.callbacks[index] = nullptr;
  table.used[index].store(false, std::memory_order_release);
  return TRUE;
}
