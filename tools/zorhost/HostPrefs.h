// HostPrefs: the session's preferences as zorhost uses them: it prints
// their events (PrefsEventPrinter) from the manager's activation on, and
// is left without them when the manager has no preferences. Made, used and
// destroyed on the host thread, within the manager's life.
#pragma once
#include "PrefsEventPrinter.h"
#include "com/atlbase.h"
#include "idl/zorcom.h"

class HostPrefs {
 public:
  explicit HostPrefs(IZorComMgr* mgr);
  ~HostPrefs();
  HostPrefs(const HostPrefs&) = delete;
  HostPrefs& operator=(const HostPrefs&) = delete;

 private:
  CComPtr<IZorPrefs> m_prefs;
  PrefsEventPrinter m_printer;
  bool m_advised = false;
};
