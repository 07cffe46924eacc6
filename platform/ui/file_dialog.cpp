// The file-open dialog: the folder's entries read with std::filesystem,
// files matched with fnmatch (case ignored, as Windows names compare).
#include <fnmatch.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ui/filedlg.h"

namespace {

namespace fs = std::filesystem;

// Runs a modal file-open dialog over one FileDialogState, which lives on the stack of
// GetOpenFileName and is reached through the window's user data. GetOpenFileName picks the
// starting folder, and the dialog procedure then lists that folder and answers the controls.
// Entering a folder or changing the file type rebuilds the list, while Open decides whether the
// typed name is a folder to enter or a file to return. The caller's buffer and filter index are
// written just before the dialog ends with IDOK.
struct Filter {
  std::string description, patterns;
};

struct FileDialogState {
  OPENFILENAME* ofn;
  std::vector<Filter> filters;
  fs::path folder;
  std::vector<std::string> entries;  // as listed
};

// Reads pairs of null-terminated strings, description then patterns, until an empty string.
// "Text\0*.txt\0\0" gives one filter; a description with no patterns after it is dropped. The
// result is never empty, which Fill needs because it takes an index modulo the size.
std::vector<Filter> ParseFilters(const char* list) {
  std::vector<Filter> out;
  while (list && *list) {
    Filter f;
    f.description = list;
    list += f.description.size() + 1;
    if (!*list) break;
    f.patterns = list;
    list += f.patterns.size() + 1;
    out.push_back(f);
  }
  if (out.empty()) out.push_back(Filter{"All files (*.*)", "*"});
  return out;
}

// Tries the patterns between semicolons in turn. For "*.cpp;*.h" the first pass takes 0 to 5, the
// second 6 to 9, and then at is 10, past the size of 9, which ends the loop. Empty patterns match
// nothing.
bool Matches(const std::string& name, const std::string& patterns) {
  size_t at = 0;
  while (at <= patterns.size()) {
    const size_t end = std::min(patterns.find(';', at), patterns.size());
    std::string p = patterns.substr(at, end - at);
    // On Windows "*.*" also means names without a dot, such as "Makefile"; fnmatch would insist on
    // the dot.
    if (p == "*.*") p = "*";
    if (!p.empty() && fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    at = end + 1;
  }
  return false;
}

// Rebuilds the list box and s.entries together. Both must keep the same order, because the dialog
// procedure uses the selected row as an index into s.entries.
void Fill(HWND dialog, FileDialogState& s) {
  SetDlgItemText(dialog, IDC_FILE_FOLDER, s.folder.string().c_str());
  HWND list = GetDlgItem(dialog, IDC_FILE_LIST);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  s.entries.clear();
  std::vector<std::string> folders, files;
  const int type = static_cast<int>(SendDlgItemMessage(dialog, IDC_FILE_TYPES, CB_GETCURSEL, 0, 0));
  // With no selection CB_GETCURSEL gives a negative value, which becomes the first filter.
  const std::string patterns = s.filters[static_cast<size_t>(std::max(0, type)) % s.filters.size()].patterns;
  std::error_code ec;
  // The error_code forms do not throw for a folder that can't be read: the loop ends and the list
  // shows what was read so far.
  for (fs::directory_iterator it(s.folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // Kept apart from ec, so that one entry whose kind can't be found does not end the loop.
    std::error_code kind;
    if (it->is_directory(kind)) folders.push_back("[" + name + "]");
    else if (Matches(name, patterns)) files.push_back(name);
  }
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  // The root has nothing above it, so it gets no way up.
  if (s.folder.has_parent_path() && s.folder != s.folder.root_path()) s.entries.push_back("[..]");
  s.entries.insert(s.entries.end(), folders.begin(), folders.end());
  s.entries.insert(s.entries.end(), files.begin(), files.end());
  for (const std::string& e : s.entries) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
}

bool IsFolderEntry(const std::string& e) { return e.size() > 2 && e.front() == '[' && e.back() == ']'; }

// The path is made canonical so that parent_path, used for "[..]", goes up one real folder even
// after a path like "a/../b" was typed. If that fails, the folder is used as given.
void Enter(HWND dialog, FileDialogState& s, const fs::path& folder) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(folder, ec);
  s.folder = ec ? folder : canonical;
  SetDlgItemText(dialog, IDC_FILE_NAME, "");
  Fill(dialog, s);
}

// Open: a folder goes in; a file ends the dialog (TRUE) when it may.
bool Open(HWND dialog, FileDialogState& s) {
  std::string name = ZorGetWindowText(GetDlgItem(dialog, IDC_FILE_NAME));
  if (name.empty()) return false;
  // A folder may be typed the way the list shows it: "[docs]" becomes "docs".
  if (IsFolderEntry(name)) name = name.substr(1, name.size() - 2);
  fs::path path = fs::path(name).is_absolute() ? fs::path(name) : s.folder / name;
  std::error_code ec;
  // Tested before the default extension is added; otherwise the folder "docs" would be looked up
  // as "docs.txt".
  if (fs::is_directory(path, ec)) {
    Enter(dialog, s, path);
    return false;
  }
  // With the default extension "txt", "notes" becomes "notes.txt" and "notes.md" stays as it is.
  if (!path.has_extension() && s.ofn->lpstrDefExt && *s.ofn->lpstrDefExt) path += std::string(".") + s.ofn->lpstrDefExt;
  // A refused name beeps and leaves the dialog open for another try.
  if ((s.ofn->Flags & OFN_FILEMUSTEXIST) && !fs::is_regular_file(path, ec)) {
    MessageBeep(0);
    return false;
  }
  if ((s.ofn->Flags & OFN_PATHMUSTEXIST) && !fs::is_directory(path.parent_path(), ec)) {
    MessageBeep(0);
    return false;
  }
  const std::string full = path.string();
  // The terminating null counts too: a path of 100 characters needs nMaxFile of at least 101. A
  // path that does not fit ends the dialog as cancelled, and false keeps the caller from ending it
  // again with IDOK.
  if (!s.ofn->lpstrFile || full.size() + 1 > s.ofn->nMaxFile) {
    EndDialog(dialog, IDCANCEL);
    return false;
  }
  std::memcpy(s.ofn->lpstrFile, full.c_str(), full.size() + 1);
  const int type = static_cast<int>(SendDlgItemMessage(dialog, IDC_FILE_TYPES, CB_GETCURSEL, 0, 0));
  // The caller's index counts from 1, the combo box from 0.
  s.ofn->nFilterIndex = static_cast<DWORD>(std::max(0, type) + 1);
  return true;
}

INT_PTR FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<FileDialogState*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG: {
      s = reinterpret_cast<FileDialogState*>(lParam);
      // Stored first, since later messages find the state only through the user data.
      SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
      for (const Filter& f : s->filters)
        SendDlgItemMessage(dialog, IDC_FILE_TYPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
      // Zero and an index past the last filter both select the first one; 2 selects row 1.
      const DWORD index = s->ofn->nFilterIndex ? s->ofn->nFilterIndex - 1 : 0;
      SendDlgItemMessage(dialog, IDC_FILE_TYPES, CB_SETCURSEL, index < s->filters.size() ? index : 0, 0);
      Fill(dialog, *s);
      std::string start = s->ofn->lpstrFile ? s->ofn->lpstrFile : "";
      if (!start.empty()) {
        std::error_code ec;
        if (!fs::is_directory(start, ec)) SetDlgItemText(dialog, IDC_FILE_NAME, fs::path(start).filename().string().c_str());
      }
      SetFocus(GetDlgItem(dialog, IDC_FILE_NAME));
      // FALSE tells the dialog manager that the focus has been set here.
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam & 0xFFFF);
      const WORD code = static_cast<WORD>(wParam >> 16);
      // Controls can send commands before WM_INITDIALOG has stored the state.
      if (!s) return FALSE;
      if (id == IDOK) {
        if (Open(dialog, *s)) EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (id == IDC_FILE_TYPES && code == CBN_SELCHANGE) {
        Fill(dialog, *s);
        return TRUE;
      }
      if (id == IDC_FILE_LIST && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        const LRESULT sel = SendDlgItemMessage(dialog, IDC_FILE_LIST, LB_GETCURSEL, 0, 0);
        if (sel < 0 || static_cast<size_t>(sel) >= s->entries.size()) return TRUE;
        // A copy, not a reference: Enter calls Fill, which clears s->entries.
        const std::string entry = s->entries[static_cast<size_t>(sel)];
        if (code == LBN_DBLCLK && IsFolderEntry(entry)) {
          // A double click enters a folder; a single click on one leaves the name field alone.
          Enter(dialog, *s, entry == "[..]" ? s->folder.parent_path() : s->folder / entry.substr(1, entry.size() - 2));
        } else if (!IsFolderEntry(entry)) {
          SetDlgItemText(dialog, IDC_FILE_NAME, entry.c_str());
          if (code == LBN_DBLCLK && Open(dialog, *s)) EndDialog(dialog, IDOK);
        }
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

ZorDialogTemplate FileTemplate(const char* title) {
  using K = ZorControlKind;
  ZorDialogTemplate t{1536, title ? title : "Open", 260, 170, {}};
  t.style |= DS_CENTER;
  ZorControlTemplate list = ZorControlAt(K::ListBox, IDC_FILE_LIST, "", 7, 22, 246, 96, LBS_NOTIFY | WS_VSCROLL);
  list.group = true;
  ZorControlTemplate name = ZorControlAt(K::Edit, IDC_FILE_NAME, "", 60, 124, 140, 12, ES_AUTOHSCROLL);
  name.group = true;
  ZorControlTemplate types = ZorControlAt(K::ComboBox, IDC_FILE_TYPES, "", 60, 142, 140, 60);
  types.group = true;
  ZorControlTemplate open = ZorControlAt(K::DefPushButton, IDOK, "&Open", 206, 123, 47, 14);
  open.group = true;
  t.controls = {ZorControlAt(K::Static, IDC_STATIC, "Look in:", 7, 8, 34, 8),
                ZorControlAt(K::Static, IDC_FILE_FOLDER, "", 42, 8, 211, 8, SS_NOPREFIX),
                list,
                ZorControlAt(K::Static, IDC_STATIC, "File &name:", 7, 126, 50, 8),
                name,
                ZorControlAt(K::Static, IDC_STATIC, "Files of &type:", 7, 144, 50, 8),
                types,
                open,
                ZorControlAt(K::PushButton, IDCANCEL, "Cancel", 206, 141, 47, 14)};
  return t;
}

}  // namespace

// Returns TRUE only when the dialog ended with IDOK; the path is then in lpstrFile.
BOOL GetOpenFileName(OPENFILENAME* ofn) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
  FileDialogState s{ofn, ParseFilters(ofn->lpstrFilter), {}, {}};
  std::error_code ec;
  // The starting folder is the first that exists of: lpstrFile itself, its parent,
  // lpstrInitialDir, the current directory. "/data/x.txt" therefore opens "/data", and
  // WM_INITDIALOG puts "x.txt" in the name field.
  const fs::path start = ofn->lpstrFile[0] ? fs::path(ofn->lpstrFile) : fs::path();
  if (!start.empty() && fs::is_directory(start, ec)) s.folder = start;
  else if (!start.empty() && start.has_parent_path() && fs::is_directory(start.parent_path(), ec)) s.folder = start.parent_path();
  else if (ofn->lpstrInitialDir && fs::is_directory(ofn->lpstrInitialDir, ec)) s.folder = ofn->lpstrInitialDir;
  else s.folder = fs::current_path(ec);
  const INT_PTR result = ZorDialogBox(FileTemplate(ofn->lpstrTitle), ofn->hwndOwner, FileDialogProc,
                                      reinterpret_cast<LPARAM>(&s));
  return result == IDOK ? TRUE : FALSE;
}
