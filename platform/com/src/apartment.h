// Apartments inside the runtime. A single-threaded apartment is its owner
// thread plus a hidden message-only window: calls from other threads are
// queued here and run on the owner thread when it pumps its messages.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "com/objbase.h"
#include "win/window.h"

namespace zorole {

class Apartment : public std::enable_shared_from_this<Apartment> {
 public:
  // One queued piece of work. A synchronous call is waited for by its caller;
  // an asynchronous one (a release) runs on its own.
  struct Call {
    std::function<HRESULT()> work;
    bool async = false;
    HRESULT result = E_UNEXPECTED;
    HANDLE done = nullptr;  // signalled when finished or failed (synchronous calls)
  };

  explicit Apartment(DWORD threadId) : m_threadId(threadId) {}
  ~Apartment();

  // Owner thread: makes the hidden window. False when that fails.
  bool Open();
  // Owner thread: no more calls; queued synchronous ones fail with
  // RPC_E_DISCONNECTED, queued releases run here and now.
  void Close(bool destroyWindow);

  DWORD ThreadId() const { return m_threadId; }
  bool IsOwnerThread() const;

  // Runs work on the owner thread and waits for it (directly when called
  // there). RPC_E_DISCONNECTED once the apartment has closed.
  HRESULT CallSync(std::function<HRESULT()> work);
  // Hands work to the owner thread without waiting; runs it on the calling
  // thread when the apartment has already closed.
  void CallAsync(std::function<HRESULT()> work);

  // Owner thread, from the window procedure: runs what is queued.
  void RunQueued();

 private:
  bool Enqueue(const std::shared_ptr<Call>& call);

  const DWORD m_threadId;
  HWND m_window = nullptr;
  std::mutex m_lock;
  bool m_open = false;
  bool m_wakePosted = false;
  std::deque<std::shared_ptr<Call>> m_queue;
};

// The calling thread's single-threaded apartment, or null.
std::shared_ptr<Apartment> CurrentSta();

}  // namespace zorole
