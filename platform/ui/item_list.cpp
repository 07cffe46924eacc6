#include "item_list.h"

namespace zorui::controls {

int ItemList::Find(int startAfter, const std::string& text, bool exact) const {
  const int n = Count();
  if (n == 0) return -1;
  const int start = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    const std::string& t = items[static_cast<size_t>(i)].text;
    if (exact ? CompareNoCase(t, text) == 0 : StartsWithNoCase(t, text)) return i;
  }
  return -1;
}

LRESULT ItemList::Handle(ListOp op, WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (op) {
    case ListOp::Add:
    case ListOp::Insert: {
      const std::string t = text ? text : "";
      int at = Count();
      if (op == ListOp::Insert) {
        if (index > Count()) return -1;
        if (index >= 0) at = index;
      } else if (sorted) {
        // After the items that sort equal, as a user adding in order expects.
        at = 0;
        while (at < Count() && CompareNoCase(items[static_cast<size_t>(at)].text, t) <= 0) ++at;
      }
      items.insert(items.begin() + at, Item{t, 0, false});
      if (selection >= at) ++selection;
      return at;
    }
    case ListOp::Delete:
      if (!Valid(index)) return -1;
      items.erase(items.begin() + index);
      if (selection == index) selection = -1;
      else if (selection > index) --selection;
      return Count();
    case ListOp::Reset:
      items.clear();
      selection = -1;
      return 0;
    case ListOp::Count: return Count();
    case ListOp::GetCurSel: return selection;
    case ListOp::SetCurSel:
      selection = Valid(index) ? index : -1;
      return Valid(index) ? index : -1;
    case ListOp::GetText: {
      if (!Valid(index)) return -1;
      const std::string& t = items[static_cast<size_t>(index)].text;
      // Win32's buffer holds the text's length plus one (GetTextLen first).
      return CopyOut(t, reinterpret_cast<char*>(lParam), t.size() + 1);
    }
    case ListOp::GetTextLen:
      return Valid(index) ? static_cast<LRESULT>(items[static_cast<size_t>(index)].text.size()) : -1;
    case ListOp::FindString:
    case ListOp::FindStringExact: return Find(index, text ? text : "", op == ListOp::FindStringExact);
    case ListOp::SelectString: {
      const int found = Find(index, text ? text : "", false);
      if (found >= 0) selection = found;
      return found;
    }
    case ListOp::GetItemData:
      return Valid(index) ? static_cast<LRESULT>(items[static_cast<size_t>(index)].data) : -1;
    case ListOp::SetItemData:
      if (!Valid(index)) return -1;
      items[static_cast<size_t>(index)].data = static_cast<DWORD_PTR>(lParam);
      return 0;
  }
  return -1;
}

}  // namespace zorui::controls
