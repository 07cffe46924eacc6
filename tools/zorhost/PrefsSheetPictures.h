// PrefsSheetPictures: while zorhost --prefs-sheet runs the preference sheet
// with --snapshots, pictures each page of the sheet as it is shown, to
// FOLDER/prefs-sheet-<NN>-<page>.png with a line "Snapshot path=...
// window=...", then opens the asked page again and hands the sheet to the
// driver it stands in front of (the snapshot driver: headless, the sheet is
// then cancelled; on a screen a person answers it). Installed for its life,
// on the host thread.
#pragma once
#include <string>

#include "ui/driver.h"

class PrefsSheetPictures : public IZorWindowDriver {
 public:
  explicit PrefsSheetPictures(std::string folder);
  ~PrefsSheetPictures() override;
  void RunModal(HWND dialog) override;
  void Shown(HWND window) override;
  void Hiding(HWND window) override;
  void TrackMenu(HWND menu) override;

 private:
  const std::string m_folder;
  IZorWindowDriver* m_outer;
};
