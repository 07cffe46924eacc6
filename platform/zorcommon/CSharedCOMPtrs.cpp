/*
 * Keeps one counted block of COM pointers per thread. Acquire creates the block on first use and
 * adds a user; ReleaseThread removes one and deletes the block with the last, so the two must be
 * paired on the same thread. Fill is a separate step that creates the session manager and gets the
 * other interfaces through it.
 */
#include "zorcommon/CSharedCOMPtrs.h"

#include "com/atlbase.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"

thread_local CSharedCOMPtrs* CActiveXDocControl::tsm_ComPtrs = nullptr;

CSharedCOMPtrs::~CSharedCOMPtrs() {
  // In reverse order of the slots.
  m_spQuotes.Release();
  m_spAccounts.Release();
  m_spPrefsPriv.Release();
  m_spPrefs.Release();
  m_spHistMgr.Release();
  m_spOrderClient.Release();
  m_spOrderClientPriv.Release();
  m_spComMgr.Release();
  m_spComMgrPriv.Release();
}

CSharedCOMPtrs* CSharedCOMPtrs::Acquire() {
  CSharedCOMPtrs*& block = CActiveXDocControl::tsm_ComPtrs;
  if (!block) block = new CSharedCOMPtrs;
  ++block->m_lUsers;
  return block;
}

void CSharedCOMPtrs::ReleaseThread() {
  CSharedCOMPtrs*& block = CActiveXDocControl::tsm_ComPtrs;
  if (!block || --block->m_lUsers > 0) return;
  CSharedCOMPtrs* gone = block;
  // The slot is cleared before the delete, so code that runs while the pointers are released
  // cannot pick up a block under destruction.
  block = nullptr;
  delete gone;
}

namespace {
template <class I, class F>
void FillFrom(CComPtr<I>& slot, const char* name, F get) {
  // A filled slot is kept, so calling Fill again retries just the missing ones.
  if (slot) return;
  if (FAILED(get(&slot.p)) || !slot) zd_sev_msg(ZD_WARNING, "CSharedCOMPtrs::Fill: no %s", name);
}
}  // namespace

void CSharedCOMPtrs::Fill() {
  if (!m_spComMgr && FAILED(m_spComMgr.CoCreateInstance(CLSID_ZorComMgr))) {
    zd_msg(ZD_WARNING, "CSharedCOMPtrs::Fill: no session manager");
    return;
  }
  IZorComMgr* mgr = m_spComMgr;
  if (!m_spComMgrPriv) m_spComMgr.QueryInterface(&m_spComMgrPriv.p);
  FillFrom(m_spOrderClient, "order client", [&](IZorOrderClient** p) { return mgr->get_OrderClient(p); });
  if (!m_spOrderClientPriv && m_spOrderClient) m_spOrderClient.QueryInterface(&m_spOrderClientPriv.p);
  FillFrom(m_spHistMgr, "history manager", [&](IZorHistMgr** p) { return mgr->get_HistMgr(p); });
  FillFrom(m_spPrefs, "preferences", [&](IZorPrefs** p) { return mgr->get_Prefs(p); });
  if (!m_spPrefsPriv && m_spPrefs) m_spPrefs.QueryInterface(&m_spPrefsPriv.p);
  // Accounts come from the order client, not the manager, so this must follow the order client's
  // fill.
  if (m_spOrderClient)
    FillFrom(m_spAccounts, "accounts", [&](IZorAccounts** p) { return m_spOrderClient->get_Accounts(p); });
  FillFrom(m_spQuotes, "quote server", [&](IZorQuotes** p) { return mgr->get_Quotes(p); });
}
