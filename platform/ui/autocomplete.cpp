// The shell's auto-complete object (ui/autocomplete.h): a subclass of its
// edit that watches the typing and the keys, and the drop-down it shows
// below the edit. Everything but the reference count runs on the edit's
// thread.
#include "ui/autocomplete.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "com/bstr.h"
#include "com/objbase.h"
#include "com/static_factory.h"
#include "win/thread.h"
#include "ui/controls.h"
#include "ui/cursor.h"

namespace {

// Completes the text typed into an edit. Init binds the object to the edit and subclasses it; from
// then on EditProc finds the object by the window, and OnEdit compares the text before and after
// each key the edit handled. A change becomes m_typed, Suggest filters the item list by it into
// m_matches, and Show lists them in a popup while Append may write the rest of a match into the
// edit. A reference taken in Init keeps the object alive until the edit's WM_NCDESTROY.
constexpr int kDropDownRows = 8;  // rows shown before the list scrolls
constexpr int kListId = 1;
// Items read from one list at the most (a list that never ends stops here).
constexpr size_t kMostItems = 10000;

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "né" has
// three bytes and counts 2. The selection messages are given characters, while the strings are
// indexed in bytes.
int CharCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Compares byte by byte, so in the "C" locale letters outside ASCII match in the same case alone.
// The casts matter, since tolower is undefined for negative values. An empty prefix matches every
// text.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

class AutoComplete;

// The edits bound to an object, for their subclass procedure (any edit's
// thread; the lock guards the map only).
struct Bindings {
  std::mutex lock;
  std::map<HWND, AutoComplete*> byEdit;
};
Bindings& Bound() {
  static auto* bindings = new Bindings;  // asked by windows until the process ends
  return *bindings;
}

// The pointer comes without a reference of its own. It stays valid for the edit's procedure
// because the binding's reference is released on that same thread, after the entry is erased.
AutoComplete* BoundTo(HWND edit) {
  std::lock_guard<std::mutex> guard(Bound().lock);
  auto it = Bound().byEdit.find(edit);
  return it == Bound().byEdit.end() ? nullptr : it->second;
}

class AutoComplete final : public IAutoComplete2 {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IAutoComplete || riid == IID_IAutoComplete2) {
      *ppv = static_cast<IAutoComplete2*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // Held in a local because m_refs is gone after the delete.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  // Binds the object to one edit, once. The caller must be on the edit's thread, the window must
  // be a plain edit, and the list must offer IEnumString; the two strings are not used. On failure
  // nothing stays bound and the enumerator is released.
  HRESULT Init(HWND edit, IUnknown* list, LPCOLESTR, LPCOLESTR) override {
    if (m_edit) return E_UNEXPECTED;
    if (!IsWindow(edit) || GetWindowThreadProcessId(edit, nullptr) != GetCurrentThreadId() ||
        ZorGetClassName(edit) != WC_EDIT || !list)
      return E_INVALIDARG;
    IEnumString* items = nullptr;
    if (FAILED(list->QueryInterface(IID_IEnumString, reinterpret_cast<void**>(&items))) || !items)
      return E_INVALIDARG;
    {
      std::lock_guard<std::mutex> guard(Bound().lock);
      // emplace leaves an existing entry alone, so the first object keeps the edit. The entry is
      // made before the procedure is changed, because EditProc sends messages of an unbound edit
      // to DefWindowProc.
      if (!Bound().byEdit.emplace(edit, this).second) {
        items->Release();
        return E_UNEXPECTED;  // another object completes this edit
      }
    }
    m_items = items;
    m_edit = edit;
    m_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    AddRef();  // the edit's, until it is destroyed
    return S_OK;
  }
  // While disabled, the typing is still followed in m_typed but finds no matches. Enabling again
  // shows nothing until the next change or key.
  HRESULT Enable(BOOL enable) override {
    m_enabled = enable != FALSE;
    if (!m_enabled) Hide();
    return S_OK;
  }
  HRESULT SetOptions(DWORD flags) override {
    m_options = flags;
    // An open list is refilled at once. Passing true keeps it open even when the new options lack
    // ACO_AUTOSUGGEST.
    if (m_dropped) Suggest(true);
    return S_OK;
  }
  HRESULT GetOptions(DWORD* flags) override {
    if (!flags) return E_POINTER;
    *flags = m_options;
    return S_OK;
  }

 private:
  // Private, so the object ends through Release and not by a delete from outside.
  ~AutoComplete() {
    if (m_items) m_items->Release();
  }

  static LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AutoComplete* self = BoundTo(hwnd);
    return self ? self->OnEdit(message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
  }

  LRESULT Pass(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(m_previous, m_edit, message, wParam, lParam);
  }

  LRESULT OnEdit(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_KEYDOWN:
        // A key the drop-down took is kept from the edit, which would otherwise move its caret as
        // well.
        if (OnKey(static_cast<UINT>(wParam))) return 0;
        return Typed(message, wParam, lParam, false);
      // Control characters such as Backspace (0x08) change the text but count as not printable.
      // Appending after them would put back at once what the user just deleted.
      case WM_CHAR: return Typed(message, wParam, lParam, wParam >= 0x20);
      // While the list is open, Enter and Escape belong to it. Without this flag a dialog would
      // take them for its default and cancel buttons.
      case WM_GETDLGCODE: return Pass(message, wParam, lParam) | (m_dropped ? DLGC_WANTALLKEYS : 0);
      case WM_KILLFOCUS:
        // A click on the drop-down's list takes the focus for the moment.
        if (reinterpret_cast<HWND>(wParam) != m_list) Hide();
        return Pass(message, wParam, lParam);
      // The popup goes first, since it holds a plain pointer to this object. The edit's own
      // procedure must run before Release, which may delete the object and with it m_previous; the
      // result is carried in a local.
      case WM_NCDESTROY: {
        if (m_dropDown) DestroyWindow(m_dropDown);
        m_dropDown = m_list = nullptr;
        {
          std::lock_guard<std::mutex> guard(Bound().lock);
          Bound().byEdit.erase(m_edit);
        }
        const LRESULT result = Pass(message, wParam, lParam);
        Release();
        return result;
      }
      default: return Pass(message, wParam, lParam);
    }
  }

  // A key or character the edit handles; what the user typed is followed
  // when the text changed.
  LRESULT Typed(UINT message, WPARAM wParam, LPARAM lParam, bool printable) {
    const std::string before = ZorGetWindowText(m_edit);
    const LRESULT result = Pass(message, wParam, lParam);
    if (!IsWindow(m_edit)) return result;
    const std::string now = ZorGetWindowText(m_edit);
    // Keys that merely move the caret end here, so they neither refill the list nor close it.
    if (now == before) return result;
    m_typed = now;
    Suggest(false);
    // Needs the m_matches that Suggest has just filled, which are there even when the list itself
    // is not shown.
    if (printable && (m_options & ACO_AUTOAPPEND)) Append();
    return result;
  }

  // The keys the drop-down takes; true when taken.
  bool OnKey(UINT key) {
    if (!m_enabled) return false;
    if (!m_dropped) {
      // With the list closed, the down arrow alone is of interest, and that under its option. If
      // nothing matches, m_dropped stays false and the key goes on to the edit.
      if (key != VK_DOWN || !(m_options & ACO_UPDOWNKEYDROPSLIST)) return false;
      m_typed = ZorGetWindowText(m_edit);
      Suggest(true);
      return m_dropped;
    }
    const int n = static_cast<int>(m_matches.size());
    switch (key) {
      // The walk passes through -1, the user's own text, at both ends. With three matches, Down
      // goes from 2 to -1 and then 0, and Up goes from 0 to -1 and then 2.
      case VK_DOWN: Highlight(m_highlight + 1 < n ? m_highlight + 1 : -1); return true;
      case VK_UP: Highlight(m_highlight < 0 ? n - 1 : m_highlight - 1); return true;
      // Enter is taken even with nothing highlighted; Take(-1) then leaves the text as it is and
      // closes the list.
      case VK_RETURN: Take(m_highlight); return true;
      case VK_ESCAPE:
        if (m_highlight >= 0) ShowText(m_typed);
        Hide();
        return true;
      default: return false;
    }
  }

  // Reads the list anew from the start for each suggestion, so changes in it are noticed. An
  // enumerator that cannot be reset gives no items.
  std::vector<std::string> Items() {
    std::vector<std::string> out;
    if (!m_items || FAILED(m_items->Reset())) return out;
    LPOLESTR item = nullptr;
    ULONG fetched = 0;
    while (out.size() < kMostItems && m_items->Next(1, &item, &fetched) == S_OK && fetched == 1) {
      if (item) out.push_back(ZorUtf8FromWide(item));
      // The enumerator allocates each string and the caller frees it; a null pointer is accepted
      // here. The reset below keeps a later failed Next from leaving the old address in place.
      CoTaskMemFree(item);
      item = nullptr;
    }
    return out;
  }

  // The matches of what was typed, in the drop-down when typing suggests
  // or `all` asks for it (then an empty text matches every item).
  void Suggest(bool all) {
    m_matches.clear();
    if (m_enabled && (all || !m_typed.empty()))
      for (const std::string& item : Items())
        if (StartsWithIgnoringCase(item, m_typed)) m_matches.push_back(item);
    // Hiding leaves m_matches filled, so Append works with ACO_AUTOAPPEND set and ACO_AUTOSUGGEST
    // not.
    if (m_matches.empty() || !(all || (m_options & ACO_AUTOSUGGEST))) return Hide();
    Show();
  }

  // Completes the text with the first match, the added part selected.
  void Append() {
    for (const std::string& match : m_matches) {
      // A match no longer than the typed text has nothing to add, so the next one is tried.
      if (match.size() <= m_typed.size()) continue;
      const int typed = CharCount(m_typed);
      // Keeps the user's own letters and takes just the tail: "ap" with the match "Apple" becomes
      // "apple". The selection then runs from 2 to the end, so the next key typed replaces "ple".
      const std::string completed = m_typed + match.substr(m_typed.size());
      ShowText(completed);
      SendMessage(m_edit, EM_SETSEL, static_cast<WPARAM>(typed), -1);
      return;
    }
  }

  // Puts the text in the edit with the caret at its end. It leaves m_typed alone, which is how
  // Highlight and Escape can return to what the user typed.
  void ShowText(const std::string& text) {
    SetWindowText(m_edit, text.c_str());
    const auto end = static_cast<WPARAM>(CharCount(text));
    SendMessage(m_edit, EM_SETSEL, end, static_cast<LPARAM>(end));
  }

  void MakeDropDown();

  void Show() {
    if (!m_dropDown) MakeDropDown();
    // Without a list nothing is shown and m_dropped stays false, so the keys keep going to the
    // edit.
    if (!m_list) return;
    SendMessage(m_list, LVM_DELETEALLITEMS, 0, 0);
    for (const std::string& match : m_matches) {
      LVITEM row{};
      row.mask = LVIF_TEXT;
      row.iItem = static_cast<int>(SendMessage(m_list, LVM_GETITEMCOUNT, 0, 0));
      row.pszText = const_cast<char*>(match.c_str());
      SendMessage(m_list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&row));
    }
    m_highlight = -1;
    RECT edit, rowRect{};
    GetWindowRect(m_edit, &edit);
    // Measures the first row, so the rows have to be in by now. A left of 0 on entry asks for the
    // bounds of the whole row, and the max below covers a failed call.
    SendMessage(m_list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rowRect));
    const int rowHeight = std::max<int>(1, rowRect.bottom - rowRect.top);
    const int rows = std::min<int>(kDropDownRows, static_cast<int>(m_matches.size()));
    const int width = edit.right - edit.left;
    // With 12 matches, rows 18 high and an edit 200 wide, 8 rows show: the popup is 200 by 146,
    // the list 198 by 144 and the column 198 - 17 = 181. With 3 matches the height is 56 and the
    // column 198.
    const int height = rows * rowHeight + 2;  // and the border
    SetWindowPos(m_dropDown, HWND_TOPMOST, edit.left, edit.bottom, width, height, SWP_NOACTIVATE);
    MoveWindow(m_list, 0, 0, width - 2, height - 2, TRUE);
    SendMessage(m_list, LVM_SETCOLUMNWIDTH, 0, width - 2 - (static_cast<int>(m_matches.size()) > rows ? 17 : 0));
    // Shown without activation so that the focus, and with it the typing, stays in the edit.
    if (!m_dropped) ShowWindow(m_dropDown, SW_SHOWNOACTIVATE);
    m_dropped = true;
    InvalidateRect(m_dropDown, nullptr, TRUE);
  }

  // Hides the popup but keeps it and its list for the next suggestion.
  void Hide() {
    if (!m_dropped) return;
    m_dropped = false;
    m_highlight = -1;
    if (m_dropDown) ShowWindow(m_dropDown, SW_HIDE);
  }

  // Selects a row and shows its text in the edit; -1 goes back to the typed text. As an item
  // index, -1 addresses all rows, so with a zero state it clears the selection.
  void Highlight(int index) {
    m_highlight = index;
    LVITEM state{};
    state.stateMask = LVIS_SELECTED;
    state.state = index >= 0 ? LVIS_SELECTED : 0;
    SendMessage(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(index >= 0 ? index : -1), reinterpret_cast<LPARAM>(&state));
    if (index >= 0) SendMessage(m_list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    ShowText(index >= 0 ? m_matches[static_cast<size_t>(index)] : m_typed);
  }

  void Take(int index) {
    if (index >= 0 && index < static_cast<int>(m_matches.size())) ShowText(m_matches[static_cast<size_t>(index)]);
    Hide();
  }

 public:
  // The drop-down's list was clicked on a row.
  void Picked(int index) {
    // Copies the row's text and closes the list; the click had moved the focus there, so the next
    // line gives it back to the edit.
    Take(index);
    if (IsWindow(m_edit)) SetFocus(m_edit);
  }

 private:
  // Starts with the creator's reference, which CreateInstance gives up once it has handed out the
  // interface.
  std::atomic<ULONG> m_refs{1};
  HWND m_edit = nullptr;
  WNDPROC m_previous = nullptr;
  IEnumString* m_items = nullptr;
  // Until SetOptions is called, typing neither opens the list nor completes the text.
  DWORD m_options = ACO_NONE;
  bool m_enabled = true;
  HWND m_dropDown = nullptr, m_list = nullptr;  // made at the first suggestion
  bool m_dropped = false;
  std::string m_typed;                 // what the user typed, the matches' prefix
  std::vector<std::string> m_matches;  // in the list's order
  int m_highlight = -1;                // the match shown in the edit; -1: what was typed
};

// Receives the list's notifications, as the popup is its parent. The owner pointer is stored after
// the popup is created, so it is null for anything that arrives earlier.
LRESULT DropDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    auto* owner = reinterpret_cast<AutoComplete*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (nm && owner && (nm->code == NM_CLICK || nm->code == NM_DBLCLK)) {
      // Searching from -1 finds the first selected row. A click that leaves no row selected gives
      // -1 and is ignored.
      const auto row = static_cast<int>(SendMessage(nm->hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
      if (row >= 0) owner->Picked(row);
    }
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Makes the popup, with the edit as owner, and the list inside it. If the popup fails, the next
// Show tries again; if the list fails, the popup stays and Show does no more than return.
void AutoComplete::MakeDropDown() {
  m_dropDown = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ZOR_AUTOSUGGEST_CLASS, "", WS_POPUP | WS_BORDER, 0, 0,
                              10, 10, m_edit, nullptr, nullptr, nullptr);
  if (!m_dropDown) return;
  SetWindowLongPtr(m_dropDown, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_list = CreateWindowEx(0, WC_LISTVIEW, "",
                          WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER, 0,
                          0, 8, 8, m_dropDown, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kListId)), nullptr, nullptr);
  if (!m_list) return;
  SendMessage(m_list, WM_SETFONT, static_cast<WPARAM>(SendMessage(m_edit, WM_GETFONT, 0, 0)), FALSE);
  SendMessage(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  // A report view shows its rows through columns, so one is needed even without a header. The
  // width of 8 is provisional; Show sets the real one.
  LVCOLUMN column{LVCF_WIDTH, LVCFMT_LEFT, 8, nullptr, 0, 0};
  SendMessage(m_list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
}

class Factory final : public ZorStaticClassFactory {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* made = new AutoComplete;
    // On success the caller holds the reference taken here. If the interface is not supported, the
    // Release below drops the last one and deletes the object.
    const HRESULT hr = made->QueryInterface(riid, ppv);
    made->Release();
    return hr;
  }
};

HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  // One factory serves all requests, since it holds no state of its own here.
  static Factory factory;
  if (clsid != CLSID_AutoComplete) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(riid, ppv);
}

// Runs when the module is loaded, before main, so the popup's window class and the object's class
// are registered before an object can be asked for.
__attribute__((constructor)) void RegisterAutoComplete() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DropDownProc;
  // A class brush may be a system colour index plus one, which tells colour 0 from no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = ZOR_AUTOSUGGEST_CLASS;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClass(&wc);
  ZorRegisterPlatformClass(CLSID_AutoComplete, &GetClassObject);
}

}  // namespace
