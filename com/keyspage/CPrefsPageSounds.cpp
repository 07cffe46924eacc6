/*
 * Edits a private copy of the sound settings: the constructor fills it from the sound object, the
 * controls change only that copy, and AfterPrefsChanged hands it back. A list row's number is also
 * its index in m_sounds, so rows must stay in array order. Selection notices drive the data:
 * leaving a row stores the edit's path in the row that m_nShownRow names, and choosing a row loads
 * its path and moves m_nShownRow there. Until OnInitDialog sets m_bInitialized, commands and
 * notices go straight to the base class, so filling the list does not write back into the copy.
 */
#include "CPrefsPageSounds.h"

#include <filesystem>
#include <system_error>

#include "CPrefsPageKeys.h"
#include "CZorComMgr.h"
#include "CZorSounds.h"
#include "PrefsPageTemplates.h"
#include "winmm/mmsystem.h"
#include "zddll.h"

namespace {

enum : int { IDC_LIST = 268, IDC_ENABLE = 277, IDC_PATH = 355, IDC_TEST = 354 };
constexpr DWORD kPathFlags = 33;
namespace fs = std::filesystem;

ZorDialogTemplate SoundsTemplate() {
  using namespace prefsui;
  ZorDialogTemplate t = PrefsPageTemplate(156, "Sounds");
  ZorControlTemplate list =
      ZorControlAt(ZorControlKind::ListView, IDC_LIST, "", 7, 7, 286, 150, LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP);
  list.group = true;
  t.controls = {list,
                Check(IDC_ENABLE, "&Enable event sounds", 7, 163, 150, true),
                Label("&Path:", 7, 180, 24),
                Edit(IDC_PATH, 34, 178, 208, ES_AUTOHSCROLL),
                Button(IDC_TEST, "&Test", 248, 177, 45)};
  return t;
}

bool FileExists(const std::string& path) {
  // The error_code overload makes a path that cannot be examined count as absent instead of
  // throwing. A directory is no regular file, so it also gives false.
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

std::string CPrefsPageSounds::FileColumnText(const std::string& path) {
  if (path.empty()) return "[None]";
  const std::string name = fs::path(path).filename().string();
  return FileExists(path) ? name : name + " [Invalid]";
}

CPrefsPageSounds::CPrefsPageSounds(CPropertySheet* sheet) : CPrefsPageBase(SoundsTemplate(), sheet) {
  m_strTitle = "Sounds";
  m_nFontIndex = -1;
  m_ePage = prefsSounds;
  m_nIconId = 2013;
  // Without a manager or a sound object m_sounds stays empty: the list then has no rows, and the
  // range checks turn the row operations into no-ops.
  if (CZorComMgr* mgr = g_pComMgr.load())
    if (CZorSounds* sounds = mgr->GetSoundsPtr()) sounds->CopySettings(m_bEnabled, m_sounds);
}

void CPrefsPageSounds::AfterPrefsChanged() {
  CZorComMgr* mgr = g_pComMgr.load();
  CZorSounds* sounds = mgr ? mgr->GetSoundsPtr() : nullptr;
  VARIANT_BOOL done = VARIANT_FALSE;
  // VARIANT_TRUE stores, and it runs only when UpdateSettings answers true, so finishing with
  // equal settings writes no file.
  if (sounds && sounds->UpdateSettings(m_bEnabled, m_sounds)) sounds->Serialize(VARIANT_TRUE, &done);
}

BOOL CPrefsPageSounds::OnInitDialog() {
  CPrefsPageBase::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  // The m_hWnd test keeps a header that is already attached from being subclassed a second time.
  if (CHeaderCtrl* header = m_list.GetHeaderCtrl(); header && !m_header.m_hWnd) m_header.SubclassWindow(header->m_hWnd);
  CPrefsPageKeys::ApplyListTheme(m_list, m_header);
  m_list.InsertColumn(0, "Event");
  m_list.InsertColumn(1, "Filename");
  for (size_t i = 0; i < m_sounds.size(); ++i) {
    const int row = m_list.InsertItem(static_cast<int>(i), m_sounds[i].m_strName);
    m_list.SetItemData(row, i);
    m_list.SetCheck(row, m_sounds[i].m_bEnabled);
    m_list.SetItemText(row, 1, FileColumnText(m_sounds[i].m_strPath));
  }
  for (int c = 0; c < 2; ++c) m_list.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
  m_list.SetFocus();
  m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Must come after the rows and the first selection, whose notices would otherwise run data
  // exchanges on a half-filled list, and before UpdateData, which with the flag off would leave
  // m_nShownRow at -1 and the edit and Test states unset.
  m_bInitialized = TRUE;
  UpdateData(FALSE);
  return FALSE;  // the focus is set
}

int CPrefsPageSounds::SelectedRow() const { return m_list.m_hWnd ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1; }

void CPrefsPageSounds::RefreshRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_sounds.size())) return;
  const CSound& sound = m_sounds[static_cast<size_t>(row)];
  // The check is set only when it differs, since setting it raises another LVN_ITEMCHANGED that
  // comes back to OnNotify.
  if (m_list.GetCheck(row) != sound.m_bEnabled) m_list.SetCheck(row, sound.m_bEnabled);
  m_list.SetItemText(row, 1, FileColumnText(sound.m_strPath));
}

void CPrefsPageSounds::DoDataExchange(CDataExchange* dx) {
  CPrefsPageBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_LIST, m_list);
  DDX_Control(dx, IDC_TEST, m_btnTest);
  int enabled = m_bEnabled ? 1 : 0;
  DDX_Check(dx, IDC_ENABLE, enabled);
  m_bEnabled = enabled;
  std::string path;
  // Saving goes to the row whose path the edit shows, not to the selected one, as the selection
  // may already have moved. Going from row 0 to row 5, the save writes to row 0 and the load that
  // follows reads row 5.
  const int row = dx->m_bSaveAndValidate ? m_nShownRow : SelectedRow();
  const bool valid = row >= 0 && row < static_cast<int>(m_sounds.size());
  if (valid) path = m_sounds[static_cast<size_t>(row)].m_strPath;
  DDX_FileEditCtrl(dx, IDC_PATH, m_editPath, path, kPathFlags);
  // The first exchange, during dialog creation, only attaches the controls and fills them; there
  // are no rows to refresh yet.
  if (!m_bInitialized) return;
  if (valid) {
    m_sounds[static_cast<size_t>(row)].m_strPath = path;
    RefreshRow(row);
  }
  if (!dx->m_bSaveAndValidate) m_nShownRow = valid ? row : -1;
  const int selected = SelectedRow();
  m_editPath.EnableWindow(selected >= 0);
  m_btnTest.EnableWindow(selected >= 0 && selected < static_cast<int>(m_sounds.size()) &&
                         FileExists(m_sounds[static_cast<size_t>(selected)].m_strPath));
}

void CPrefsPageSounds::OnPreBrowse() {
  const int row = SelectedRow();
  if (row < 0 || row >= static_cast<int>(m_sounds.size())) return;
  OPENFILENAME* ofn = m_editPath.GetOpenFileName();
  // Filter strings come in pairs of label and pattern, and an empty string ends the list: the
  // literal's own terminator follows the written one and supplies it.
  static constexpr char kFilter[] = "wav files(*.wav)\0*.wav\0";
  // Static because lpstrInitialDir keeps pointing into it after this method returns, while the
  // browse dialog is open.
  static std::string folder;
  ofn->lpstrFilter = kFilter;
  ofn->lpstrTitle = "Choose Event Sound";
  ofn->lpstrDefExt = "wav";
  const std::string& path = m_sounds[static_cast<size_t>(row)].m_strPath;
  if (!path.empty()) {
    // A longer path is cut to 259 characters, so that with its terminator it fills at most 260.
    const size_t n = std::min<size_t>(path.size(), 259);
    path.copy(ofn->lpstrFile, n);
    ofn->lpstrFile[n] = '\0';
    ofn->lpstrInitialDir = nullptr;
  } else {
    // No file yet: the "Sounds" folder of the working directory.
    char work[512] = {};
    zd_getWorkingDirectory(work, sizeof work);
    folder = work;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder += "Sounds";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
    ofn->lpstrFile[0] = '\0';
    ofn->lpstrInitialDir = folder.c_str();
  }
}

void CPrefsPageSounds::OnTest() {
  UpdateData(TRUE);  // a path typed in counts
  const int row = SelectedRow();
  // Plays the row even when its event is unchecked; only the missing file turns the Test button
  // off.
  if (row >= 0 && row < static_cast<int>(m_sounds.size())) m_sounds[static_cast<size_t>(row)].Play(TRUE);
}

void CPrefsPageSounds::StopSound() { sndPlaySound(nullptr, 0); }

BOOL CPrefsPageSounds::OnKillActive() {
  StopSound();
  return CPrefsPageBase::OnKillActive();
}

void CPrefsPageSounds::OnDestroy() {
  StopSound();
  CPrefsPageBase::OnDestroy();
}

BOOL CPrefsPageSounds::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const WORD code = static_cast<WORD>(wParam >> 16);
  if (m_bInitialized && code == BN_CLICKED) {
    if (id == IDC_TEST) {
      OnTest();
      return TRUE;
    }
    if (id == IDC_ENABLE) {
      UpdateData(TRUE);
      return TRUE;
    }
  }
  return CPrefsPageBase::OnCommand(wParam, lParam);
}

BOOL CPrefsPageSounds::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (!nm || !m_bInitialized) return CPrefsPageBase::OnNotify(wParam, lParam, result);
  if (CPrefsPageKeys::SizeColumnOnDivider(m_list, *nm)) {
    *result = 0;
    return TRUE;
  }
  if (static_cast<int>(nm->idFrom) == IDC_PATH) {
    if (nm->code == FEC_NM_PREBROWSE) OnPreBrowse();
    if (nm->code == FEC_NM_POSTBROWSE) {
      // The save puts the chosen file into the shown row and refreshes its file column; the load
      // then shows the stored path in the edit again.
      UpdateData(TRUE);
      UpdateData(FALSE);
    }
    *result = 0;
    return TRUE;
  }
  if (static_cast<int>(nm->idFrom) != IDC_LIST) return CPrefsPageBase::OnNotify(wParam, lParam, result);
  *result = 0;
  if (nm->code == LVN_ITEMCHANGED) {
    const auto* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // XOR leaves the bits that changed. Ticking a box takes the state image from 1 (0x1000) to 2
    // (0x2000), so the mask test sees a change and the new state equals image 2, which means
    // checked.
    const UINT changed = lv->uNewState ^ lv->uOldState;
    if ((changed & LVIS_STATEIMAGEMASK) && lv->iItem >= 0 && lv->iItem < static_cast<int>(m_sounds.size()))
      m_sounds[static_cast<size_t>(lv->iItem)].m_bEnabled = (lv->uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
    if ((changed & LVIS_SELECTED) && (lv->uOldState & LVIS_SELECTED)) UpdateData(TRUE);   // leaving a row
    if ((changed & LVIS_SELECTED) && (lv->uNewState & LVIS_SELECTED)) UpdateData(FALSE);  // a row chosen
    return TRUE;
  }
  if (nm->code == NM_DBLCLK) {
    if (SelectedRow() >= 0) {
      // Loads the selected row first, so the browse that ButtonClicked starts works on that row
      // and its result is saved there.
      UpdateData(FALSE);
      m_editPath.ButtonClicked();
    }
    return TRUE;
  }
  return CPrefsPageBase::OnNotify(wParam, lParam, result);
}
