// CStatusDlg: the one-line modeless status box that the login fills with
// its progress. At most one per process (the static instance), made by the
// first SetMessage with a text on the calling thread, which owns its window;
// it deletes itself once its window is gone. The static critical section
// guards the instance and its text: any thread may call SetMessage, and a
// thread other than the box's owner hands the change to the owner's queue,
// so no thread waits for another while holding the section.
#pragma once
#include <string>

#include "CSection.h"
#include "ui/afxwin.h"

class CStatusDlg : public CDialog {
 public:
  // With a text: makes the box when none exists (centred on the desktop),
  // sets the text and shows it. Null: destroys the box.
  static void SetMessage(const char* text);
  // The box's text (empty: no box). Any thread.
  static std::string GetStatusText();
  // The box's window (null: none). Any thread.
  static HWND GetStatusWindow();

  static constexpr int kResourceId = 294;

 protected:
  CStatusDlg();
  ~CStatusDlg() override = default;

  BOOL OnInitDialog() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  LRESULT OnNcHitTest(CPoint point) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  // A status box is ended only by SetMessage(null).
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // On the owner thread: shows the text the instance holds.
  void ShowText();

  std::string m_strMessage;  // under sm_section

  static CStatusDlg* sm_pInstance;  // under sm_section
  static CSection sm_section;
};
