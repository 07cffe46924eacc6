// The shell's auto-complete object in the Win32 shape (CLSID_AutoComplete,
// IAutoComplete2), served by the layer without a registry entry. Init binds
// it to an edit control of the calling thread, whose messages it takes
// first from then on, and to a string list (IEnumString) it reads afresh
// each time it looks for matches. With ACO_AUTOSUGGEST, typing shows the
// list's items that begin with the edit's text (case ignored), in the
// list's order, in a drop-down below the edit: a top-level window of class
// ZOR_AUTOSUGGEST_CLASS holding a list view (WC_LISTVIEW) of the matches,
// never activated. While it shows, Down and Up move through the matches
// (the edit shows the one highlighted; past either end, what was typed),
// Enter takes the highlighted match, Escape goes back to what was typed, a
// click on a match takes it, and losing the focus closes it. Down opens it
// with ACO_UPDOWNKEYDROPSLIST (every item when the edit is empty);
// ACO_AUTOAPPEND completes a typed text with the first match, the added
// part selected. SetOptions (any options) reads the list again, so an
// open drop-down follows the list. Other options are kept and answered,
// with no effect. The object and its drop-down live on the edit's thread,
// until the edit is destroyed.
#pragma once
#include "com/objidl.h"
#include "ui/wnd.h"

constexpr DWORD ACO_NONE = 0x0;
constexpr DWORD ACO_AUTOSUGGEST = 0x1;
constexpr DWORD ACO_AUTOAPPEND = 0x2;
constexpr DWORD ACO_SEARCH = 0x4;
constexpr DWORD ACO_FILTERPREFIXES = 0x8;
constexpr DWORD ACO_USETAB = 0x10;
constexpr DWORD ACO_UPDOWNKEYDROPSLIST = 0x20;
constexpr DWORD ACO_RTLREADING = 0x40;

#define ZOR_AUTOSUGGEST_CLASS "Auto-Suggest Dropdown"

struct IAutoComplete : IUnknown {
  // list: an IEnumString; the registry path and quick-complete format are
  // not used (null). E_INVALIDARG for a window that is no edit of this
  // thread or a list that is no IEnumString; E_UNEXPECTED when bound already.
  virtual HRESULT Init(HWND edit, IUnknown* list, LPCOLESTR registryPath, LPCOLESTR quickComplete) = 0;
  virtual HRESULT Enable(BOOL enable) = 0;

 protected:
  ~IAutoComplete() = default;
};
ZOR_DEFINE_IID(IAutoComplete, "00BB2762-6A77-11D0-A535-00C04FD7D062");

struct IAutoComplete2 : IAutoComplete {
  virtual HRESULT SetOptions(DWORD flags) = 0;
  virtual HRESULT GetOptions(DWORD* flags) = 0;

 protected:
  ~IAutoComplete2() = default;
};
ZOR_DEFINE_IID(IAutoComplete2, "EAC04BC0-3791-11D2-BB95-0060977B464C");

ZOR_DEFINE_GUID(CLSID_AutoComplete, "00BB2763-6A77-11D0-A535-00C04FD7D062");
