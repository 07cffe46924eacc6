// Stand-ins of the session's objects that a control finds on its thread:
// fake preferences and a fake session manager handing them out, with a fake
// order client when asked (each of the test's class), shared as the thread's
// session pointers (CSharedCOMPtrs) the way the first control of a session
// fills them. Made, used and ended on the control's thread.
#pragma once
#include "com/atlcom.h"
#include "zorcommon/CSharedCOMPtrs.h"
#include <zortest/fake_com_mgr.h>
#include <zortest/fake_order_client.h>
#include <zortest/fake_settings.h>

namespace zortest {

template <class Prefs = CFakePrefs, class Client = CFakeOrderClient>
class SessionStandIns {
 public:
  SessionStandIns() = default;
  SessionStandIns(const SessionStandIns&) = delete;
  SessionStandIns& operator=(const SessionStandIns&) = delete;
  ~SessionStandIns() { End(); }

  // Makes the preferences and the manager that hands them out (and a fake
  // order client with `orderClient`); false when one cannot be made.
  bool Create(bool orderClient = false) {
    if (CComObject<Prefs>::CreateInstance(&prefs) != S_OK) return false;
    prefs->AddRef();
    if (CComObject<CFakeComMgr>::CreateInstance(&mgr) != S_OK) return false;
    mgr->AddRef();
    mgr->prefs = prefs;
    if (orderClient) {
      if (CComObject<Client>::CreateInstance(&client) != S_OK) return false;
      client->AddRef();
      mgr->orderClient = client;
    }
    return true;
  }
  // The manager as the thread's session, its other slots filled from it.
  void Share() {
    CSharedCOMPtrs* shared = CSharedCOMPtrs::Acquire();
    m_shared = true;
    shared->m_spComMgr = mgr;
    shared->Fill();
  }
  // The thread's session pointers let go, then the stand-ins.
  void End() {
    if (m_shared) CSharedCOMPtrs::ReleaseThread();
    m_shared = false;
    if (mgr) mgr->Release();
    if (prefs) prefs->Release();
    if (client) client->Release();
    mgr = nullptr;
    prefs = nullptr;
    client = nullptr;
  }

  CComObject<Prefs>* prefs = nullptr;
  CComObject<CFakeComMgr>* mgr = nullptr;
  CComObject<Client>* client = nullptr;

 private:
  bool m_shared = false;
};

}  // namespace zortest
