// The multi-account groups' announcements to the session manager's hosts
// (IZorComMgrEvents 6 to 11), and the session they reach it through.
// A change gathers its events while it holds an object's lock and fires them
// once every lock is left, so a sink may call back into the groups from any
// thread; a change made under another object's lock (the preferences
// document's load) hands its events to the caller, who fires them later.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "com/atlptr.h"
#include "idl/zorcom.h"

class CZorComMgr;

struct MatGroupEvent {
  DISPID dispid;
  std::wstring group;  // the group; for a rename its old name
  std::wstring other;  // the account; for a rename the new name
  double percent;
};

// Events in the order they happened; one thread at a time.
class MatGroupEvents {
 public:
  void AccountRemoved(const std::wstring& group, const std::wstring& account);
  void AccountAdded(const std::wstring& group, const std::wstring& account, double percent);
  void GroupAdded(const std::wstring& group);
  void GroupRemoved(const std::wstring& group);
  void GroupRenamed(const std::wstring& oldName, const std::wstring& newName);
  void PercentSet(const std::wstring& group, const std::wstring& account, double percent);
  void Append(const MatGroupEvents& later);
  const std::vector<MatGroupEvent>& List() const { return m_list; }
  bool Empty() const { return m_list.empty(); }

 private:
  std::vector<MatGroupEvent> m_list;
};

// The session manager that the collection, its groups and their accounts
// fire through and take the order client's accounts from. One object, which
// they share; the manager attaches itself once it has made the collection
// and detaches as its final release begins, and that release waits for the
// calls that reached it first. Any thread; the lock is held only to take
// the manager, never while calling it.
class MatGroupsSession {
 public:
  void Attach(CZorComMgr* session);
  // Fires each event in order on this thread; nothing once detached.
  void Fire(const MatGroupEvents& events);
  // The order client's accounts; null without them or once detached.
  CComPtr<IZorAccounts> Accounts();
  // Runs f(manager) with a call into the manager entered; false (f not
  // run) once detached. The caller includes CZorComMgr.h.
  template <class F>
  bool Call(F&& f) {
    CZorComMgr* session = Enter();
    if (!session) return false;
    f(*session);
    Leave(session);
    return true;
  }

 private:
  // The manager with a call entered (left by the caller), or null.
  CZorComMgr* Enter();
  static void Leave(CZorComMgr* session);

  std::mutex m_lock;
  CZorComMgr* m_pSession = nullptr;  // under m_lock
};
