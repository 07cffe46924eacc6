// CSharedCOMPtrs: the session objects the controls of one thread use, each
// thread its own interface pointers to the process's single objects. Made
// when the thread's first control is made and let go (pointers released in
// reverse order) when its last control goes, so nothing of another module
// outlives the controls of a thread. Owner thread only.
#pragma once
#include "com/atlptr.h"
#include "idl/zorcom.h"
#include "idl/zorcom_settings.h"
#include "idl/zorhist.h"
#include "idl/zororders.h"
#include "idl/zorquotes.h"

class ZOR_PLATFORM_API CSharedCOMPtrs {
 public:
  CSharedCOMPtrs() = default;
  ~CSharedCOMPtrs();
  CSharedCOMPtrs(const CSharedCOMPtrs&) = delete;
  CSharedCOMPtrs& operator=(const CSharedCOMPtrs&) = delete;

  // The calling thread's block, made when it has none; one more user of it.
  static CSharedCOMPtrs* Acquire();
  // One user less; the last one releases the block.
  static void ReleaseThread();

  // Fills each empty slot from the session manager (made when slot 1 is
  // empty); a slot that cannot be filled stays empty and is logged.
  void Fill();

  CComPtr<IZorComMgrPriv> m_spComMgrPriv;          // 0: the framework's (control counts)
  CComPtr<IZorComMgr> m_spComMgr;                  // 1
  CComPtr<IZorOrderClientPriv> m_spOrderClientPriv;  // 2: the framework's
  CComPtr<IZorOrderClient> m_spOrderClient;        // 3
  CComPtr<IZorHistMgr> m_spHistMgr;                // 4: the framework's
  CComPtr<IZorPrefs> m_spPrefs;                    // 5
  CComPtr<IZorPrefsPriv> m_spPrefsPriv;            // 6
  CComPtr<IZorAccounts> m_spAccounts;              // 7
  CComPtr<IZorQuotes> m_spQuotes;                  // 8
  LONG m_lUsers = 0;                               // the controls (and others) of the thread using it
};
