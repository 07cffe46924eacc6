// SnapshotDriver: the window driver of zorhost --snapshots. Each top-level
// window the session shows is rendered, as it appears, to
// FOLDER/<sequence>-<caption or class>.png, with a line "Snapshot path=...
// window=..." (or "SnapshotFailed ..."); modal dialogs are left as they are
// (on the screen a person answers them; headless they are cancelled).
// Called on the windows' threads; the sequence is atomic.
#pragma once
#include <atomic>
#include <string>

#include "ui/driver.h"

class SnapshotDriver : public IZorWindowDriver {
 public:
  explicit SnapshotDriver(std::string folder) : m_folder(std::move(folder)) {}
  void RunModal(HWND) override {}
  void Shown(HWND window) override;

  // The file name part of a window's caption (or class): letters, digits,
  // '.', '-' and '_' kept, every other run of characters one '_'.
  static std::string FileNamePart(const std::string& text);

 private:
  const std::string m_folder;
  std::atomic<int> m_sequence{0};
};
