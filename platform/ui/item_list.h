// Internal to zorui: the items of a list box or a combo box (texts with item
// data, sorted or in insertion order, one selection) and the messages both
// answer the same way.
#pragma once
#include <string>
#include <vector>

#include "control_state.h"

namespace zorui::controls {

enum class ListOp {
  Add, Insert, Delete, Reset, Count, GetCurSel, SetCurSel, GetText, GetTextLen,
  FindString, FindStringExact, SelectString, GetItemData, SetItemData,
};

struct ItemList {
  struct Item {
    std::string text;
    DWORD_PTR data = 0;
    bool selected = false;  // list boxes with more than one selection
  };
  std::vector<Item> items;
  int selection = -1;
  bool sorted = false;

  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }
  int Count() const { return static_cast<int>(items.size()); }
  // Win32 answers for each operation (-1 = CB_ERR / LB_ERR).
  LRESULT Handle(ListOp op, WPARAM wParam, LPARAM lParam);
  // From `startAfter` + 1, wrapping round: the first item beginning with
  // (exact: equal to) the text, case ignored; -1 when none.
  int Find(int startAfter, const std::string& text, bool exact) const;
};

}  // namespace zorui::controls
