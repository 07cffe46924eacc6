// HostPrefs: the session's preferences as zorhost uses them: it prints
// their events (PrefsEventPrinter) from the manager's activation on and,
// asked to, saves them. Without preferences in the manager it prints
// nothing and a save says so. Made, used and destroyed on the host thread,
// within the manager's life.
#pragma once
#include <string>

#include "PrefsEventPrinter.h"
#include "com/atlbase.h"
#include "idl/zorcom.h"

class HostPrefs {
 public:
  explicit HostPrefs(IZorComMgr* mgr);
  ~HostPrefs();
  HostPrefs(const HostPrefs&) = delete;
  HostPrefs& operator=(const HostPrefs&) = delete;

  // Saves the preferences (the cache file and, when changed, the server's
  // copy) and prints "PrefsSaved bytes=N checksum=HEX" of the cache file
  // the user's save wrote, or "PrefsNotSaved reason=...".
  void Save(const std::string& user);
  // Runs the preference sheet on the page, then prints "PrefsSheetClosed
  // finished=1" and saves (Save) when the user pressed Finish (the sheet
  // announced a change), else "PrefsSheetClosed finished=0".
  void ShowSheet(int32_t page, const std::string& user);

 private:
  CComPtr<IZorPrefs> m_prefs;
  PrefsEventPrinter m_printer;
  bool m_advised = false;
};
