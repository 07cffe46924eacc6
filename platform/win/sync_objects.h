// Internal to zorwin: the waitable kernel objects behind events, mutexes and
// threads (waitable timers are in waitable_timer.cpp). State under the kernel
// lock.
#pragma once
#include "kernel.h"

namespace zorwin {

class EventObject : public Waitable {
 public:
  EventObject(bool manualReset, bool signaled) : manualReset(manualReset), signaled(signaled) {}
  bool Ready(const ThreadState&) const override { return signaled; }
  void Take(ThreadState&) override {
    if (!manualReset) signaled = false;
  }
  // Kernel lock held: signals the event and wakes its waiters.
  void Set() {
    signaled = true;
    WakeWaiters();
  }
  const bool manualReset;
  bool signaled;
};

// A mark, held while an object of the name exists in this process, that other
// processes can see (a shared lock on a file in the runtime folder).
class NameMark {
 public:
  explicit NameMark(int fd) : m_fd(fd) {}
  ~NameMark();
  NameMark(const NameMark&) = delete;
  NameMark& operator=(const NameMark&) = delete;

 private:
  int m_fd;
};

// Names of mutexes across processes. Creation of a name runs under a
// machine-wide guard so that two processes never both find it new.
class NameGuard {
 public:
  NameGuard();
  ~NameGuard();
  NameGuard(const NameGuard&) = delete;
  NameGuard& operator=(const NameGuard&) = delete;

 private:
  int m_fd;
};
// Null when the runtime folder cannot be had: the name is then known in this
// process only.
std::unique_ptr<NameMark> MarkName(const std::string& name);
// Another process (or another object of this one) holds a mark of the name.
bool NameMarkedElsewhere(const std::string& name);

class MutexObject : public Waitable, public std::enable_shared_from_this<MutexObject> {
 public:
  std::unique_ptr<NameMark> mark;  // named mutexes only
  bool Ready(const ThreadState& t) const override { return owner == 0 || owner == t.id; }
  void Take(ThreadState& t) override;
  bool TakeAbandoned() override { return std::exchange(abandoned, false); }
  DWORD owner = 0;
  DWORD count = 0;
  bool abandoned = false;
};

class ThreadObject : public Waitable {
 public:
  bool Ready(const ThreadState&) const override { return ended; }
  DWORD id = 0;
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
};

// Creates or opens a named object of kind T; answers its new handle.
template <class T, class Make>
inline HANDLE CreateNamed(const char* name, Make make) {
  bool existed = false;
  auto object = FindOrCreateNamed(name, make, existed);
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HANDLE handle = InsertHandle(typed);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

}  // namespace zorwin
