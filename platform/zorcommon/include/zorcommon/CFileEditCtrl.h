// CFileEditCtrl: an edit that holds a file's path, with a browse button
// ("...") at its right that opens the file-open dialog. Before the dialog
// its parent hears FEC_NM_PREBROWSE (WM_NOTIFY) and may set the dialog up
// through GetOpenFileName(); after a file was chosen the edit shows it and
// the parent hears FEC_NM_POSTBROWSE. Owner thread only, like every CWnd.
#pragma once
#include <memory>
#include <string>

#include "ui/filedlg.h"

constexpr UINT FEC_NM_PREBROWSE = static_cast<UINT>(-2501);
constexpr UINT FEC_NM_POSTBROWSE = static_cast<UINT>(-2502);
// The browse button's id (a child of the edit).
constexpr int kFileEditBrowseId = 2501;
// Data exchange flags: the edit holds a file to open (the only kind here).
constexpr DWORD FEC_FILEOPEN = 0x0001;

class ZOR_PLATFORM_API CFileEditCtrl : public CEdit {
 public:
  CFileEditCtrl();
  ~CFileEditCtrl() override;
  void PreSubclassWindow() override;

  // The dialog's settings (the path buffer is the control's own, 260 bytes).
  OPENFILENAME* GetOpenFileName() { return &m_ofn; }
  // Runs the dialog as the button does; TRUE when a file was chosen.
  BOOL ButtonClicked();
  CWnd* GetBrowseButton() { return m_button.get(); }
  void SetFlags(DWORD flags) { m_flags = flags; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT NotifyParent(UINT code);

  OPENFILENAME m_ofn;
  char m_file[260] = {};
  std::unique_ptr<CButton> m_button;
  DWORD m_flags = FEC_FILEOPEN;
};

// The path between the member and the edit.
ZOR_PLATFORM_API void DDX_FileEditCtrl(CDataExchange* dx, int id, CFileEditCtrl& edit, std::string& path, DWORD flags);
