// CInstanceLock: a lock that at most one holder on the machine may have at a
// time, named by a text: a write lock of its own open file description on a
// file in the per-user runtime folder. Taking it checks and takes in one
// step, so two takers can never both win; the system drops it when the
// process ends, however it ends, so a crashed holder never keeps it. The
// object owns the lock until it is destroyed. Any thread.
#pragma once
#include <memory>
#include <string>

class CInstanceLock {
 public:
  enum class Outcome { Taken, HeldElsewhere, Unavailable };

  ~CInstanceLock();
  CInstanceLock(const CInstanceLock&) = delete;
  CInstanceLock& operator=(const CInstanceLock&) = delete;

  // The lock of that name, or null with the reason: another holder (in this
  // process or another) has it, or the runtime folder cannot be used.
  static std::unique_ptr<CInstanceLock> Take(const std::string& name, Outcome* outcome = nullptr);
  // Whether someone holds the lock of that name; asks without taking it.
  static bool IsHeld(const std::string& name);

 private:
  explicit CInstanceLock(int fd) : m_fd(fd) {}
  int m_fd;
};
