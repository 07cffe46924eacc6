// The file-open dialog, answered by a driver as a user would: into a
// folder, a file chosen, the filter and the default extension applied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ui/driver.h"
#include "ui/filedlg.h"
#include "zortest/snapshot.h"

namespace {

namespace fs = std::filesystem;

// Registers itself as the window driver for its own lifetime. The destructor sets the driver to
// null and restores no earlier one, so keep one Answer alive at a time and declare it before the
// call that opens the dialog.
class Answer : public IZorWindowDriver {
 public:
  explicit Answer(std::function<void(HWND)> act) : m_act(std::move(act)) { ZorSetWindowDriver(this); }
  ~Answer() override { ZorSetWindowDriver(nullptr); }
  void RunModal(HWND dialog) override { m_act(dialog); }

 private:
  std::function<void(HWND)> m_act;
};

std::vector<std::string> Entries(HWND dialog) { return zorui::State(zorui::Find(dialog, IDC_FILE_LIST)).items; }

TEST(FileDialog, AUserGoesIntoAFolderAndChoosesAFile) {
  const fs::path root = fs::current_path() / "sounds";
  fs::create_directories(root / "alerts");
  // Each temporary stream closes at the end of its statement, so the files are on disk before the
  // dialog lists them. The upper-case name and the .txt file are there to exercise the filter.
  for (const char* f : {"FILL.WAV", "notes.txt", "alerts/cancel.wav"}) std::ofstream(root / f) << "x";
  char file[260] = {};
  OPENFILENAME ofn;
  // Pairs of label and pattern, each ended by a NUL, with an empty string closing the list.
  ofn.lpstrFilter = "wav files(*.wav)\0*.wav\0\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = root.c_str();
  ofn.lpstrTitle = "Choose Event Sound";
  ofn.lpstrDefExt = "wav";
  ofn.Flags = OFN_FILEMUSTEXIST;
  std::vector<std::string> first, inner;
  // Runs inside GetOpenFileName, so the captured locals are still alive. A failing ASSERT leaves
  // only this lambda, not the test.
  Answer answer([&](HWND dialog) {
    EXPECT_EQ(ZorGetWindowText(dialog), "Choose Event Sound");
    first = Entries(dialog);
    EXPECT_TRUE(zortest::Snapshot(dialog, "file-open-dialog"));
    // Index 1, because "[..]" takes index 0.
    ASSERT_TRUE(zorui::DoubleClickItem(zorui::Find(dialog, IDC_FILE_LIST), 1));  // [alerts]
    inner = Entries(dialog);
    // A name that is not there keeps the dialog open.
    ASSERT_TRUE(zorui::Type(zorui::Find(dialog, IDC_FILE_NAME), "missing"));
    // OFN_FILEMUSTEXIST is what makes OK refuse this name.
    ASSERT_TRUE(zorui::Click(zorui::Find(dialog, IDOK)));
    EXPECT_TRUE(IsWindowVisible(dialog));
    // Typed without an extension: lpstrDefExt turns it into cancel.wav, which exists in the folder
    // just entered.
    ASSERT_TRUE(zorui::Type(zorui::Find(dialog, IDC_FILE_NAME), "cancel"));
    ASSERT_TRUE(zorui::Click(zorui::Find(dialog, IDOK)));
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(first, (std::vector<std::string>{"[..]", "[alerts]", "FILL.WAV"})) << "only the filter's files, case ignored";
  EXPECT_EQ(inner, (std::vector<std::string>{"[..]", "cancel.wav"}));
  // The expected folder is resolved too, so a symbolic link in the working directory's path does
  // not fail the comparison.
  EXPECT_EQ(fs::path(file), fs::weakly_canonical(root / "alerts") / "cancel.wav") << "the default extension added";
}

TEST(FileDialog, CancelLeavesTheFileAsItWas) {
  char file[260] = "/nowhere/kept.wav";
  OPENFILENAME ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  Answer answer([](HWND dialog) {
    // The preset path is split: the name box shows only its last part, although nothing here
    // creates the folder /nowhere.
    EXPECT_EQ(zorui::State(zorui::Find(dialog, IDC_FILE_NAME)).text, "kept.wav");
    zorui::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file, "/nowhere/kept.wav");
}

}  // namespace
