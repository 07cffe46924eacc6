/*
 * Builds a small window whose edit is attached to the recent-symbols list, fills that list, types
 * one letter and reports what the drop-down shows. The constructor does all this in order and
 * returns early when a checked step fails; the destructor removes whatever window was made.
 */
#include "SymbolEntry.h"

#include "ConsoleLines.h"
#include "EventText.h"
#include "com/atlbase.h"
#include "ui/autocomplete.h"
#include "ui/controls.h"
#include "ui/driver.h"

namespace {

constexpr int kEditId = 234;

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The symbols the drop-down lists, joined by commas.
std::string Suggested() {
  std::string out;
  for (HWND top : zorui::TopLevelWindows()) {
    // Matches by window class alone, so the items of any open drop-down are included, not just
    // this edit's.
    if (ZorGetClassName(top) != ZOR_AUTOSUGGEST_CLASS) continue;
    for (const ZorWindowState& w : zorui::Snapshot(top))
      for (const std::string& item : w.items) out += (out.empty() ? "" : ",") + item;
  }
  return out;
}

}  // namespace

SymbolEntry::SymbolEntry(IZorComMgr* mgr, const std::vector<std::string>& symbols) {
  CComPtr<IZorAutoComplete> list;
  if (!mgr || FAILED(mgr->get_AutoComplete(acSymbols, &list)) || !list || symbols.empty()) return;
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &WindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "ZorHostSymbolEntry";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  // The 220 by 60 is the client area; the call below grows it by the caption, leaving the 200 wide
  // edit a margin of 10 on each side.
  RECT frame{0, 0, 220, 60};
  AdjustWindowRectEx(&frame, WS_CAPTION, FALSE, 0);
  m_window = CreateWindowEx(0, "ZorHostSymbolEntry", "Symbol", WS_POPUP | WS_CAPTION, 40, 40,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_UPPERCASE, 10, 18, 200, 24,
                             m_window, reinterpret_cast<HMENU>(static_cast<intptr_t>(kEditId)), nullptr, nullptr);
  if (!edit) return;
  const LONG handle = static_cast<LONG>(reinterpret_cast<intptr_t>(edit));
  if (FAILED(list->Attach(handle, ACO_AUTOSUGGEST | ACO_UPDOWNKEYDROPSLIST))) return;
  for (const std::string& symbol : symbols) list->AddItem(CComBSTR(symbol.c_str()));
  ShowWindow(m_window, SW_SHOW);
  // A first symbol of "XYZ" types "X"; the list has to be filled by now for matches to show.
  const std::string typed = symbols.front().substr(0, 1);
  zorui::Type(edit, typed);
  PrintLine("SymbolsSuggested typed=" + Quoted(CComBSTR(typed.c_str())) +
            " symbols=" + Quoted(CComBSTR(Suggested().c_str())));
}

SymbolEntry::~SymbolEntry() {
  // Destroying the parent takes the edit with it; IsWindow covers a window that is already gone.
  if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
}
