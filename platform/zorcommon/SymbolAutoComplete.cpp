/*
 * Supplies symbol edits with auto-completion: one function fetches the session's list, another
 * picks its options from the user's preference, and the last attaches the list to an edit.
 */
#include "zorcommon/SymbolAutoComplete.h"

#include <cstdint>

namespace {
constexpr LONG kSuggestOptions = 0x21;  // suggest as the user types; the arrow keys drop the list
constexpr LONG kAppendOption = 0x02;
}  // namespace

CComPtr<IZorAutoComplete> SymbolAutoCompleteList(CSharedCOMPtrs* shared, enumAutoCompleteType type) {
  CComPtr<IZorAutoComplete> list;
  // A failed call leaves the caller a null list, which AttachSymbolAutoComplete ignores.
  if (shared && shared->m_spComMgr && FAILED(shared->m_spComMgr->get_AutoComplete(type, &list.p))) list.Release();
  return list;
}

LONG SymbolAutoCompleteOptions(IZorPrefs* prefs) {
  VARIANT_BOOL on = VARIANT_FALSE;
  // A missing or unreadable preference counts as off.
  if (prefs && SUCCEEDED(prefs->get_SymbolAutoComplete(&on)) && on != VARIANT_FALSE)
    return kSuggestOptions | kAppendOption;
  return kSuggestOptions;
}

void AttachSymbolAutoComplete(IZorAutoComplete* list, HWND edit, IZorPrefs* prefs) {
  if (!list || !edit) return;
  list->Attach(static_cast<LONG>(reinterpret_cast<intptr_t>(edit)), SymbolAutoCompleteOptions(prefs));
}
