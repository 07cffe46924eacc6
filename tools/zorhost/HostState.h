// HostState: zorhost --state FILE: the saved properties of the host's
// controls, in a small XML file of ours:
//   <ZorHostState><Control name="chart"><Property name="Symbol" value="IBM"/>...</Control>...</ZorHostState>
// one Control per control shown, in the order shown. Reading prints
// "StateLoaded file=... controls=N" (0 for a file not there yet) or
// "StateUnreadable file=... reason=..." (the controls start new); writing
// goes to a file beside it, renamed over it once whole, and prints
// "StateSaved file=... controls=N" or "StateSaveFailed file=... reason=...".
// Plain data; the host's thread.
#pragma once
#include <string>
#include <vector>

#include "axhost/CAxPropertyBag.h"

struct SavedControl {
  std::string name;  // the --control name
  CAxPropertyBag bag;
};

class HostState {
 public:
  explicit HostState(std::string path) : m_path(std::move(path)) {}

  void Load();
  // The saved properties of the `index`-th control of that name (from 0); null when none were saved.
  CAxPropertyBag* Saved(const std::string& name, size_t index);
  void Save(const std::vector<SavedControl>& controls);

 private:
  std::string m_path;
  std::vector<SavedControl> m_controls;
};
