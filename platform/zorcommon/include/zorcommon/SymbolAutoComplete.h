// The suite's symbol edits offer the symbols the user entered before: the
// session manager's list of one kind of symbol, attached to an edit so that
// typing and the arrow keys drop the matches down, and the first match is
// appended to what is typed when the user's SymbolAutoComplete preference
// is on. The edit's thread.
#pragma once
#include "com/atlptr.h"
#include "ui/wnd.h"
#include "zorcommon/CSharedCOMPtrs.h"

// The list of that kind from the thread's session manager; null without one.
ZOR_PLATFORM_API CComPtr<IZorAutoComplete> SymbolAutoCompleteList(CSharedCOMPtrs* shared, enumAutoCompleteType type);
// The options an edit is attached with under these preferences (none read: no append).
ZOR_PLATFORM_API LONG SymbolAutoCompleteOptions(IZorPrefs* prefs);
// Attaches the edit to the list (a list or edit of none: nothing); an edit
// attached before keeps the options it had.
ZOR_PLATFORM_API void AttachSymbolAutoComplete(IZorAutoComplete* list, HWND edit, IZorPrefs* prefs);
