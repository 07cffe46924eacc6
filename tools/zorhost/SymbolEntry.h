// SymbolEntry: zorhost's symbol field, shown with --snapshots so that the
// pictures include symbol auto-completion as a trading window offers it: a
// small top-level window of the host's thread ("Symbol") whose edit is
// attached to the session's list of recent symbols (IZorComMgr AutoComplete,
// acSymbols). The symbols it was given go on the list, as the symbols a
// trader entered, and the host types the first letter of the first,
// so the drop-down of matching symbols shows; it prints
// "SymbolsSuggested typed=... symbols=..." with what the drop-down lists.
// Made, used and destroyed on the host's thread.
#pragma once
#include <string>
#include <vector>

#include "idl/zorcom.h"

class SymbolEntry {
 public:
  SymbolEntry(IZorComMgr* mgr, const std::vector<std::string>& symbols);
  ~SymbolEntry();
  SymbolEntry(const SymbolEntry&) = delete;
  SymbolEntry& operator=(const SymbolEntry&) = delete;

 private:
  HWND m_window = nullptr;
};
