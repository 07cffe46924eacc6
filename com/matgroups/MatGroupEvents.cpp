/*
 * Queues group, account and percent changes as plain records and later replays them, in order, as
 * the session manager's events. The queueing methods only append, so they can run under a caller's
 * lock; Fire turns each record back into the matching call. Fire and Accounts both reach the
 * manager through Enter, and each must leave the call it entered before it returns.
 */
#include "MatGroupEvents.h"

#include "CZorComMgr.h"

void MatGroupEvents::AccountRemoved(const std::wstring& group, const std::wstring& account) {
  m_list.push_back({DISPID_ComMgr_OnMATGroupAccountRemoved, group, account, 0});
}

void MatGroupEvents::AccountAdded(const std::wstring& group, const std::wstring& account, double percent) {
  m_list.push_back({DISPID_ComMgr_OnMATGroupAccountAdded, group, account, percent});
}

void MatGroupEvents::GroupAdded(const std::wstring& group) {
  m_list.push_back({DISPID_ComMgr_OnMATGroupsGroupAdded, group, {}, 0});
}

void MatGroupEvents::GroupRemoved(const std::wstring& group) {
  m_list.push_back({DISPID_ComMgr_OnMATGroupsGroupRemoved, group, {}, 0});
}

void MatGroupEvents::GroupRenamed(const std::wstring& oldName, const std::wstring& newName) {
  m_list.push_back({DISPID_ComMgr_OnMATGroupsGroupRenamed, oldName, newName, 0});
}

void MatGroupEvents::PercentSet(const std::wstring& group, const std::wstring& account, double percent) {
  m_list.push_back({DISPID_ComMgr_OnMATAccountPercentSet, group, account, percent});
}

void MatGroupEvents::Append(const MatGroupEvents& later) {
  m_list.insert(m_list.end(), later.m_list.begin(), later.m_list.end());
}

void MatGroupsSession::Attach(CZorComMgr* session) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_pSession = session;
}

// The client call is entered while m_lock is still held, so Attach(nullptr) cannot slip in between
// reading the pointer and entering. The result is also null when the manager refuses the call, and
// a null must not be passed to Leave.
CZorComMgr* MatGroupsSession::Enter() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_pSession && m_pSession->EnterClientCall() ? m_pSession : nullptr;
}

void MatGroupsSession::Leave(CZorComMgr* session) { session->LeaveClientCall(); }

void MatGroupsSession::Fire(const MatGroupEvents& events) {
  if (events.Empty()) return;
  // One entered call spans the whole batch, from the first event to the last; an empty batch has
  // returned before this and enters nothing.
  CZorComMgr* session = Enter();
  if (!session) return;
  for (const MatGroupEvent& e : events.List()) {
    const wchar_t* group = e.group.c_str();
    const wchar_t* other = e.other.c_str();
    switch (e.dispid) {
      case DISPID_ComMgr_OnMATGroupAccountRemoved: session->Fire_OnMATGroupAccountRemoved(group, other); break;
      case DISPID_ComMgr_OnMATGroupAccountAdded: session->Fire_OnMATGroupAccountAdded(group, other, e.percent); break;
      case DISPID_ComMgr_OnMATGroupsGroupAdded: session->Fire_OnMATGroupsGroupAdded(group); break;
      case DISPID_ComMgr_OnMATGroupsGroupRemoved: session->Fire_OnMATGroupsGroupRemoved(group); break;
      case DISPID_ComMgr_OnMATGroupsGroupRenamed: session->Fire_OnMATGroupRenamed(group, other); break;
      case DISPID_ComMgr_OnMATAccountPercentSet: session->Fire_OnMATAccountPercentSet(group, other, e.percent); break;
      default: break;
    }
  }
  session->LeaveClientCall();
}

CComPtr<IZorAccounts> MatGroupsSession::Accounts() {
  CComPtr<IZorAccounts> accounts;
  CZorComMgr* session = Enter();
  if (!session) return accounts;
  CComPtr<IZorOrderClient> orders;
  if (SUCCEEDED(session->get_OrderClient(&orders)) && orders) orders->get_Accounts(&accounts);
  session->LeaveClientCall();
  return accounts;
}
