// CPrefsPageSounds: the Sounds page of the preference sheet: one row per
// order event with its check box (the event sounds) and its file, the
// switch for all event sounds, the selected event's file with a browse
// button, and Test. Works on a copy of the sound object's settings taken
// when the page is made; the sheet hands it back on Finish
// (AfterPrefsChanged), which saves it when it changed. Lives on the
// sheet's thread.
#pragma once
#include <string>

#include "CPrefsPageBase.h"
#include "CSound.h"
#include "zorcommon/CFileEditCtrl.h"
#include "zorcommon/WindowHelpers.h"

class CPrefsPageSounds : public CPrefsPageBase {
 public:
  explicit CPrefsPageSounds(CPropertySheet* sheet);
  void AfterPrefsChanged() override;
  BOOL OnKillActive() override;

  // The file column's text for a path: its file name, "[None]" without one,
  // the name and " [Invalid]" for a file that is not there.
  static std::string FileColumnText(const std::string& path);

  BOOL m_bEnabled = FALSE;
  CSoundArray m_sounds;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;

 private:
  int SelectedRow() const;
  void RefreshRow(int row);
  void OnPreBrowse();
  void OnTest();
  static void StopSound();

  CListCtrl m_list;
  CListHeaderCtrl m_header;
  CFileEditCtrl m_editPath;
  CQrxHoverButton m_btnTest;
  BOOL m_bInitialized = FALSE;
  int m_nShownRow = -1;  // the row whose path the edit shows
};
