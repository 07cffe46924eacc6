// CRenameDlg: the suite's box that asks for a new name of something named
// (a board, a list): the current name in an edit, OK and Cancel. The mode
// says what is renamed and so the caption. Made and shown modally by its
// caller on the window's thread.
#pragma once
#include <string>

#include "ui/afxwin.h"

class ZOR_PLATFORM_API CRenameDlg : public CDialog {
 public:
  enum Mode { RenameFXBoard = 2 };
  static constexpr int kNameEdit = 1001;

  CRenameDlg(const std::string& current, CWnd* parent, int mode);
  // After OK: the name typed, blanks at either end cut off.
  const std::string& GetNewName() const { return m_name; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_current, m_name;
};
