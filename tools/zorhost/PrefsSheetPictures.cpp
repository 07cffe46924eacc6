/*
 * Renders each page of a property sheet to a PNG before the sheet's modal run. The constructor
 * installs this object as the window driver and keeps the previous one in m_outer, which the other
 * calls are passed to unchanged.
 */
#include "PrefsSheetPictures.h"

#include <cstdio>

#include "ConsoleLines.h"
#include "SnapshotDriver.h"
#include "ui/propsheet.h"

PrefsSheetPictures::PrefsSheetPictures(std::string folder) : m_folder(std::move(folder)), m_outer(ZorGetWindowDriver()) {
  ZorSetWindowDriver(this);
}

// Restoring the saved driver means nested instances must end in reverse order of creation.
PrefsSheetPictures::~PrefsSheetPictures() { ZorSetWindowDriver(m_outer); }

void PrefsSheetPictures::Shown(HWND window) {
  if (m_outer) m_outer->Shown(window);
}
void PrefsSheetPictures::Hiding(HWND window) {
  if (m_outer) m_outer->Hiding(window);
}
void PrefsSheetPictures::TrackMenu(HWND menu) {
  if (m_outer) m_outer->TrackMenu(menu);
}

void PrefsSheetPictures::RunModal(HWND dialog) {
  const HWND start = reinterpret_cast<HWND>(SendMessage(dialog, PSM_GETCURRENTPAGEHWND, 0, 0));
  if (start) {
    int startIndex = -1;
    // The page count is not asked for: the loop ends when PSM_SETCURSEL returns zero, as it does
    // past the last page.
    for (int i = 0; SendMessage(dialog, PSM_SETCURSEL, static_cast<WPARAM>(i), 0); ++i) {
      const HWND page = reinterpret_cast<HWND>(SendMessage(dialog, PSM_GETCURRENTPAGEHWND, 0, 0));
      if (page == start) startIndex = i;
      char number[16];
      std::snprintf(number, sizeof number, "%02d", i + 1);
      const std::string title = ZorGetWindowText(zorui::Find(dialog, 353));
      const std::string path = m_folder + "/prefs-sheet-" + number + "-" + SnapshotDriver::FileNamePart(title) + ".png";
      const bool written = ZorRenderWindowToPng(dialog, path);
      PrintLine(std::string(written ? "Snapshot" : "SnapshotFailed") + " path=" + path + " window=\"Preferences - " +
                title + "\"");
    }
    // The walk leaves a later page showing, so the starting one is selected again.
    if (startIndex >= 0) SendMessage(dialog, PSM_SETCURSEL, static_cast<WPARAM>(startIndex), 0);
  }
  if (m_outer) m_outer->RunModal(dialog);
}
