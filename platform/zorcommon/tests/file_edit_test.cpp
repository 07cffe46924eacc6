// The file-name edit with its browse button: the parent sets the dialog up
// before it opens, the chosen file lands in the edit, and the parent hears
// of it after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ui/driver.h"
#include "zorcommon/CFileEditCtrl.h"

namespace {

// Runs a browse from click to result with no user present. A window driver answers the modal file
// dialog, and a small host dialog records the codes the edit sends its parent. The click first
// raises the pre-browse notice, where the parent fills in the open-file record, then the dialog,
// then the post-browse notice. The driver registers itself for the whole process and its
// destructor sets null, so it must exist before the click and two must not be nested.
class Answer : public IZorWindowDriver {
 public:
  explicit Answer(std::function<void(HWND)> act) : m_act(std::move(act)) { ZorSetWindowDriver(this); }
  ~Answer() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override { m_act(dialog); }

 private:
  std::function<void(HWND)> m_act;
};

class PathDlg : public CDialog {
 public:
  PathDlg()
      : CDialog(ZorDialogTemplate{1, "Path", 200, 40, {ZorControlAt(ZorControlKind::Edit, 355, "", 5, 5, 190, 12)}}) {
    m_resource.style = WS_POPUP;
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_FileEditCtrl(dx, 355, edit, path, 33); }
  // Title and extension go into the record during the pre-browse notice, because later the dialog
  // is already up. The default extension is what turns the typed "ding" into ding.wav.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    heard.push_back(nm->code);
    if (nm->code == FEC_NM_PREBROWSE) {
      edit.GetOpenFileName()->lpstrTitle = "Choose Event Sound";
      edit.GetOpenFileName()->lpstrDefExt = "wav";
    }
    *result = 0;
    return TRUE;
  }
  CFileEditCtrl edit;
  std::string path;
  std::vector<UINT> heard;
};

TEST(FileEditCtrl, TheBrowseButtonPutsTheChosenFileIn) {
  const std::filesystem::path file = std::filesystem::current_path() / "ding.wav";
  std::ofstream(file) << "x";
  PathDlg dlg;
  ASSERT_TRUE(dlg.Create());
  dlg.ShowWindow(SW_SHOW);
  dlg.path = (std::filesystem::current_path() / "old.wav").string();
  dlg.UpdateData(FALSE);
  // Values seen inside the dialog are copied out and checked after the click, when its windows no
  // longer exist.
  std::string title, typed;
  Answer answer([&](HWND dialog) {
    title = ZorGetWindowText(dialog);
    typed = zorui::State(zorui::Find(dialog, IDC_FILE_NAME)).text;
    zorui::Type(zorui::Find(dialog, IDC_FILE_NAME), "ding");
    zorui::Click(zorui::Find(dialog, IDOK));
  });
  ASSERT_TRUE(dlg.edit.GetBrowseButton());
  ASSERT_TRUE(zorui::Click(dlg.edit.GetBrowseButton()->m_hWnd));
  EXPECT_EQ(title, "Choose Event Sound");
  EXPECT_EQ(typed, "old.wav") << "the dialog starts on the edit's file";
  EXPECT_EQ(dlg.heard, (std::vector<UINT>{FEC_NM_PREBROWSE, FEC_NM_POSTBROWSE}));
  dlg.UpdateData(TRUE);
  // The chosen path may differ in spelling, so it is compared as a path with the canonical form.
  EXPECT_EQ(std::filesystem::path(dlg.path), std::filesystem::weakly_canonical(file));
  dlg.edit.EnableWindow(FALSE);
  EXPECT_FALSE(dlg.edit.GetBrowseButton()->IsWindowEnabled()) << "the button follows the edit";
  dlg.DestroyWindow();
}

}  // namespace
