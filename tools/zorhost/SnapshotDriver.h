// SnapshotDriver: the window driver of zorhost --snapshots. Each top-level
// window the session shows is rendered once it has its content, to
// FOLDER/<sequence>-<caption or class>.png (the sequence and the name are
// those of its showing), with a line "Snapshot path=... window=..." (or
// "SnapshotFailed ..."): when its thread has nothing else left to do (a
// timer of no delay, which comes after everything queued), when it runs as
// a modal dialog (after its initialisation), or when it is about to go,
// whichever comes first. Modal dialogs are left as they are (on the screen a
// person answers them; headless they are cancelled). Called on the windows'
// threads; the lock guards the windows waiting for their picture.
#pragma once
#include <map>
#include <mutex>
#include <string>

#include "ui/driver.h"

class SnapshotDriver : public IZorWindowDriver {
 public:
  explicit SnapshotDriver(std::string folder) : m_folder(std::move(folder)) {}
  void RunModal(HWND dialog) override { Take(dialog); }
  void Shown(HWND window) override;
  void Hiding(HWND window) override { Take(window); }

  // The file name part of a window's caption (or class): letters, digits,
  // '.', '-' and '_' kept, every other run of characters one '_'.
  static std::string FileNamePart(const std::string& text);

 private:
  struct Waiting {
    std::string path, name;
  };
  // Renders the window if it still waits for its picture.
  void Take(HWND window);
  static void OnIdle(HWND window, UINT, UINT_PTR id, DWORD);

  const std::string m_folder;
  std::mutex m_lock;
  int m_sequence = 0;
  std::map<HWND, Waiting> m_waiting;
};
