// The locking helpers and the intrusive pointer: counts balance at scope end,
// null objects are left alone, failing HRESULTs raise _com_error.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <type_traits>

#include "CLock.h"
#include "TAutoLock.h"
#include "TAutoLockItems.h"
#include "TZorPtr.h"

namespace {

// Whether another thread can take the section right now.
bool LockableElsewhere(CSection& section) {
  std::atomic<bool> unlocked{false};
  // The probe needs its own thread because a recursive mutex lets its owner lock again, so
  // try_lock on the test thread would succeed even while the section is held.
  std::thread probe([&] {
    // A recursive mutex held by the test thread fails try_lock here.
    static_assert(std::is_standard_layout_v<CSection>);
    // Standard layout puts the first data member at the object's own address, which is what lets
    // the section be viewed as its mutex.
    auto& raw = reinterpret_cast<std::recursive_mutex&>(section);
    if (raw.try_lock()) {
      unlocked = true;
      raw.unlock();
    }
  });
  // Joining first makes the flag final and keeps the locals captured by reference alive while the
  // thread uses them.
  probe.join();
  return unlocked;
}

TEST(CLockTest, WithoutLockNowReleasesNothing) {
  CSection section;
  { CLock lock(section, FALSE); EXPECT_EQ(lock.GetLockCount(), 0); }
  EXPECT_TRUE(LockableElsewhere(section));
}

TEST(CLockTest, LockedThreeTimesIsReleasedCompletely) {
  CSection section;
  {
    CLock lock(section, TRUE);
    lock.Lock();
    lock.Lock();
    // TRUE takes the first lock in the constructor, so two more calls make 3. The destructor has
    // to undo all three, or the probe after the scope still fails.
    EXPECT_EQ(lock.GetLockCount(), 3);
    EXPECT_FALSE(LockableElsewhere(section));
  }
  EXPECT_TRUE(LockableElsewhere(section));
}

TEST(CLockTest, UnlockWithoutLockIsRefused) {
  CSection section;
  CLock lock(section, FALSE);
  EXPECT_FALSE(lock.Unlock());
  // A refused Unlock leaves the count at 0 rather than -1.
  EXPECT_EQ(lock.GetLockCount(), 0);
  EXPECT_TRUE(LockableElsewhere(section));
}

struct LockableObject {
  int locks = 0, unlocks = 0;
  void Lock() { ++locks; }
  void Unlock() { ++unlocks; }
};

TEST(TAutoLockTest, BalancesTheObjectLock) {
  LockableObject object;
  {
    TAutoLock<LockableObject> guard(&object);
    guard.Lock();
    guard.Unlock();
    guard.Lock();
    EXPECT_EQ(guard.GetLockCount(), 2);
  }
  // The guard holds 1 after construction, then 2, 1 and 2. Its destructor releases the remaining
  // two, giving 1 + 2 = 3 unlocks for 3 locks.
  EXPECT_EQ(object.locks, 3);
  EXPECT_EQ(object.unlocks, 3);
}

TEST(TAutoLockTest, NullObjectDoesNothing) {
  TAutoLock<LockableObject> guard(nullptr);
  guard.Lock();
  guard.Unlock();
  EXPECT_EQ(guard.GetLockCount(), 0);
}

struct Collection {
  HRESULT lockResult = S_OK, unlockResult = S_OK;
  int locks = 0, unlocks = 0;
  HRESULT LockItems() { ++locks; return lockResult; }
  HRESULT UnlockItems() { ++unlocks; return unlockResult; }
};

TEST(TAutoLockItemsTest, LocksForTheScope) {
  Collection c;
  {
    TAutoLockItems<Collection> guard(&c);
    EXPECT_EQ(c.locks, 1);
    EXPECT_EQ(c.unlocks, 0);
  }
  EXPECT_EQ(c.unlocks, 1);
}

TEST(TAutoLockItemsTest, FailingLockRaisesComError) {
  Collection c;
  c.lockResult = E_ACCESSDENIED;
  try {
    TAutoLockItems<Collection> guard(&c);
    // Reached only if the constructor returns normally.
    FAIL() << "no exception";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_ACCESSDENIED);
    EXPECT_STREQ(e.ErrorMessage(), "Access is denied");
  }
  EXPECT_EQ(c.unlocks, 0);  // a lock never taken is not released
}

TEST(TAutoLockItemsTest, FailingUnlockDoesNotEscapeTheDestructor) {
  Collection c;
  c.unlockResult = E_FAIL;
  // The inner braces end the guard's life inside the checked statement, so the failing UnlockItems
  // runs there.
  EXPECT_NO_THROW({ TAutoLockItems<Collection> guard(&c); });
  EXPECT_EQ(c.unlocks, 1);
}

TEST(ComErrorTest, CheckErrorPassesSuccessAndDescribesUnknownCodes) {
  // S_FALSE is a success code other than S_OK and must come back unchanged.
  EXPECT_EQ(_com_util::CheckError(S_FALSE), S_FALSE);
  _com_error e(static_cast<HRESULT>(0x80041234u));
  EXPECT_STREQ(e.ErrorMessage(), "Unknown error 0x80041234");
  EXPECT_THROW(_com_util::CheckError(E_FAIL), _com_error);
}

struct Counted {
  virtual ~Counted() = default;
  int refs = 0;
  int AddRef() { return ++refs; }
  // Release only counts and does not delete, so the object can live on the stack and be inspected
  // after the last pointer has gone.
  int Release() { return --refs; }
  int Value() const { return 42; }
};

TEST(TZorPtrTest, NullNeverCountsAndCopiesBalance) {
  { TZorPtr<Counted> none(nullptr); TZorPtr<Counted> copy(none); EXPECT_EQ(static_cast<Counted*>(copy), nullptr); }
  Counted object;
  {
    TZorPtr<Counted> p(&object);
    EXPECT_EQ(object.refs, 1);
    TZorPtr<Counted> q(p);
    EXPECT_EQ(object.refs, 2);
    TZorPtr<Counted> r;
    r = q;
    EXPECT_EQ(object.refs, 3);
    r = nullptr;
    EXPECT_EQ(object.refs, 2);
    EXPECT_EQ(p->Value(), 42);
  }
  EXPECT_EQ(object.refs, 0);
}

}  // namespace
