// Fake preferences handed to the documents of the test's thread as their
// control would hand them (CActiveXDocControl::tsm_ComPtrs), for documents
// a test makes without a control; End (or the end of the object) takes them
// back. On the test's thread.
#pragma once
#include "com/atlcom.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CSharedCOMPtrs.h"
#include <zortest/fake_settings.h>

namespace zortest {

class DocumentPrefs {
 public:
  DocumentPrefs() = default;
  DocumentPrefs(const DocumentPrefs&) = delete;
  DocumentPrefs& operator=(const DocumentPrefs&) = delete;
  ~DocumentPrefs() { EndPrefs(); }

  // False when the preferences cannot be made; `priv`: their private
  // interface is handed out too.
  bool InstallPrefs(bool priv = false) {
    if (CComObject<CFakePrefs>::CreateInstance(&prefs) != S_OK) return false;
    prefs->AddRef();
    ptrs.m_spPrefs = prefs;
    if (priv) ptrs.m_spPrefsPriv = prefs;
    CActiveXDocControl::tsm_ComPtrs = &ptrs;
    return true;
  }
  void EndPrefs() {
    if (!prefs) return;
    CActiveXDocControl::tsm_ComPtrs = nullptr;
    ptrs.m_spPrefs = nullptr;
    ptrs.m_spPrefsPriv = nullptr;
    prefs->Release();
    prefs = nullptr;
  }

  CComObject<CFakePrefs>* prefs = nullptr;
  CSharedCOMPtrs ptrs;
};

}  // namespace zortest
