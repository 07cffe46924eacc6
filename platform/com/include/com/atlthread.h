// ATL-shaped critical sections and threading models. An object's model
// decides whether its own lock (CComObjectRootEx::Lock) really excludes:
// the multi-threaded model locks a recursive critical section, the
// single-threaded model does nothing. Reference counts are atomic in both.
#pragma once
#include <mutex>

#include "com/comtypes.h"

class CComCriticalSection {
 public:
  HRESULT Lock() {
    m_sec.lock();
    return S_OK;
  }
  HRESULT Unlock() {
    m_sec.unlock();
    return S_OK;
  }
  HRESULT Init() { return S_OK; }
  HRESULT Term() { return S_OK; }

 private:
  std::recursive_mutex m_sec;
};
using CComAutoCriticalSection = CComCriticalSection;
using CComSafeDeleteCriticalSection = CComCriticalSection;
using CComAutoDeleteCriticalSection = CComCriticalSection;

class CComFakeCriticalSection {
 public:
  HRESULT Lock() { return S_OK; }
  HRESULT Unlock() { return S_OK; }
  HRESULT Init() { return S_OK; }
  HRESULT Term() { return S_OK; }
};

class CComMultiThreadModel {
 public:
  using AutoCriticalSection = CComAutoCriticalSection;
  using AutoDeleteCriticalSection = CComAutoDeleteCriticalSection;
  using CriticalSection = CComCriticalSection;
  using ThreadModelNoCS = CComMultiThreadModel;
};

class CComSingleThreadModel {
 public:
  using AutoCriticalSection = CComFakeCriticalSection;
  using AutoDeleteCriticalSection = CComFakeCriticalSection;
  using CriticalSection = CComFakeCriticalSection;
  using ThreadModelNoCS = CComSingleThreadModel;
};

using CComObjectThreadModel = CComMultiThreadModel;
using CComGlobalsThreadModel = CComMultiThreadModel;

// Scoped lock on any object with Lock/Unlock (an object root, a critical section).
template <class T>
class CComCritSecLock {
 public:
  explicit CComCritSecLock(T& obj, bool lockNow = true) : m_obj(obj) {
    if (lockNow) Lock();
  }
  ~CComCritSecLock() {
    if (m_locked) Unlock();
  }
  CComCritSecLock(const CComCritSecLock&) = delete;
  CComCritSecLock& operator=(const CComCritSecLock&) = delete;
  void Lock() {
    m_obj.Lock();
    m_locked = true;
  }
  void Unlock() {
    m_obj.Unlock();
    m_locked = false;
  }

 private:
  T& m_obj;
  bool m_locked = false;
};
