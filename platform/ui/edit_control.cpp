// The edit control: one line of text (or several, wrapped), typed by the
// user through WM_CHAR and the editing keys, with a selection and a caret.
// The text lives in the window record; positions count characters (code
// points of the UTF-8 text). The style rules apply to typing: ES_UPPERCASE
// and ES_LOWERCASE fold letters, ES_NUMBER takes digits only, ES_READONLY
// nothing, and the limit bounds the length. Each user change sends
// EN_UPDATE then EN_CHANGE; a programmatic WM_SETTEXT sends EN_CHANGE.
// Control with C, X and V (or WM_COPY, WM_CUT, WM_PASTE) copies, cuts and
// pastes through the clipboard; Control with A selects everything.
#include <algorithm>
#include <cctype>

#include "control_paint.h"
#include "control_state.h"
#include "ui/clipboard.h"
#include "win/utf8.h"

namespace zorui::controls {
namespace {

constexpr size_t kMaxLimit = 0x7FFFFFFE;

struct EditState : ControlState {
  int selStart = 0, selEnd = 0;  // characters; selEnd is the caret
  size_t limit = kMaxLimit;
  int passwordChar = -1;  // EM_SETPASSWORDCHAR's (0: none); -1: '*' for ES_PASSWORD
  bool focused = false;
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int CharCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// The byte offset of character `index` (the end when beyond).
size_t ByteOf(const std::string& s, int index) {
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
    if (n == index) return i;
    ++n;
  }
  return s.size();
}

std::string Utf8(uint32_t cp) {
  std::string out;
  ZorAppendUtf8(out, cp);
  return out;
}

int Lo(const EditState& s) { return std::min(s.selStart, s.selEnd); }
int Hi(const EditState& s) { return std::max(s.selStart, s.selEnd); }

void ClampSelection(EditState& s, int length) {
  s.selStart = std::clamp(s.selStart, 0, length);
  s.selEnd = std::clamp(s.selEnd, 0, length);
}

// Replaces the selection by `insert` and puts the caret after it. False
// when the limit refuses it.
bool ReplaceSelection(HWND hwnd, EditState& s, const std::string& insert, bool userLimit) {
  std::string text = RecordText(hwnd);
  ClampSelection(s, CharCount(text));
  const size_t from = ByteOf(text, Lo(s)), to = ByteOf(text, Hi(s));
  std::string next = text.substr(0, from) + insert + text.substr(to);
  if (userLimit && static_cast<size_t>(CharCount(next)) > s.limit && !insert.empty()) return false;
  SetRecordText(hwnd, next);
  s.selStart = s.selEnd = Lo(s) + CharCount(insert);
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

// After a user's change; last, for the parent may destroy the edit.
void Changed(HWND hwnd) {
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
}

std::string Shown(HWND hwnd, const EditState& s) {
  const std::string text = RecordText(hwnd);
  const bool password = (StyleOf(hwnd) & ES_PASSWORD) != 0;
  const int mask = s.passwordChar >= 0 ? s.passwordChar : (password ? '*' : 0);
  if (mask == 0) return text;
  return std::string(static_cast<size_t>(CharCount(text)), static_cast<char>(mask));
}

void OnChar(HWND hwnd, EditState& s, uint32_t ch) {
  const DWORD style = StyleOf(hwnd);
  if (!IsWindowEnabled(hwnd)) return;
  if (ch == 0x01) {  // Ctrl+A
    s.selStart = 0;
    s.selEnd = CharCount(RecordText(hwnd));
    InvalidateRect(hwnd, nullptr, TRUE);
    return;
  }
  if (ch != VK_BACK && ch < 0x20) return;  // Enter, Tab and Escape belong to the dialog
  if (style & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  if (ch == VK_BACK) {
    if (Lo(s) == Hi(s)) {
      if (Lo(s) == 0) return;
      s.selStart = Lo(s) - 1;
    }
    ReplaceSelection(hwnd, s, "", false);
    Changed(hwnd);
    return;
  }
  if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) {
    MessageBeep(0);
    return;
  }
  if (ch < 0x80 && (style & ES_UPPERCASE)) ch = static_cast<uint32_t>(std::toupper(static_cast<int>(ch)));
  if (ch < 0x80 && (style & ES_LOWERCASE)) ch = static_cast<uint32_t>(std::tolower(static_cast<int>(ch)));
  if (!ReplaceSelection(hwnd, s, Utf8(ch), true)) {
    MessageBeep(0);
    return;
  }
  Changed(hwnd);
}

// The selection's text to the clipboard (not a password's); cut also takes it out.
void Copy(HWND hwnd, EditState& s, bool cut) {
  const std::string text = RecordText(hwnd);
  ClampSelection(s, CharCount(text));
  if (Lo(s) == Hi(s) || (StyleOf(hwnd) & ES_PASSWORD)) return;
  const size_t from = ByteOf(text, Lo(s)), to = ByteOf(text, Hi(s));
  ZorSetClipboardText(text.substr(from, to - from));
  if (!cut || !IsWindowEnabled(hwnd) || (StyleOf(hwnd) & ES_READONLY)) return;
  ReplaceSelection(hwnd, s, "", false);
  Changed(hwnd);
}

// The clipboard's text in place of the selection, as typing has it: one
// line in a single-line edit, letters folded as the style says, within the limit.
void Paste(HWND hwnd, EditState& s) {
  const DWORD style = StyleOf(hwnd);
  if (!IsWindowEnabled(hwnd) || (style & ES_READONLY)) return;
  std::string text;
  if (!ZorGetClipboardText(&text) || text.empty()) return;
  if (!(style & ES_MULTILINE)) text = text.substr(0, text.find_first_of("\r\n"));
  for (char& c : text) {
    if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const int room = static_cast<int>(std::min<size_t>(s.limit, kMaxLimit)) - CharCount(RecordText(hwnd)) + (Hi(s) - Lo(s));
  if (room <= 0) {
    MessageBeep(0);
    return;
  }
  if (CharCount(text) > room) text = text.substr(0, ByteOf(text, room));
  ReplaceSelection(hwnd, s, text, false);
  Changed(hwnd);
}

void OnKey(HWND hwnd, EditState& s, UINT key) {
  const int length = CharCount(RecordText(hwnd));
  ClampSelection(s, length);
  if (GetKeyState(VK_CONTROL) & 0x8000) {
    switch (key) {
      case 'C': Copy(hwnd, s, false); return;
      case 'X': Copy(hwnd, s, true); return;
      case 'V': Paste(hwnd, s); return;
      case 'A':
        s.selStart = 0;
        s.selEnd = length;
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
      default: break;
    }
  }
  switch (key) {
    case VK_LEFT: s.selStart = s.selEnd = Lo(s) == Hi(s) ? std::max(0, s.selEnd - 1) : Lo(s); break;
    case VK_RIGHT: s.selStart = s.selEnd = Lo(s) == Hi(s) ? std::min(length, s.selEnd + 1) : Hi(s); break;
    case VK_HOME: s.selStart = s.selEnd = 0; break;
    case VK_END: s.selStart = s.selEnd = length; break;
    case VK_DELETE:
      if (!IsWindowEnabled(hwnd) || (StyleOf(hwnd) & ES_READONLY)) return;
      if (Lo(s) == Hi(s)) {
        if (Hi(s) == length) return;
        s.selEnd = Hi(s) + 1;
        s.selStart = Lo(s);
      }
      ReplaceSelection(hwnd, s, "", false);
      Changed(hwnd);
      return;
    default: return;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT EditHandler(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      s.selStart = s.selEnd = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_CHANGE);
      return result;
    }
    case WM_CHAR: OnChar(hwnd, s, static_cast<uint32_t>(wParam)); return 0;
    case WM_KEYDOWN: OnKey(hwnd, s, static_cast<UINT>(wParam)); return 0;
    case WM_COPY: Copy(hwnd, s, false); return 0;
    case WM_CUT: Copy(hwnd, s, true); return 0;
    case WM_PASTE: Paste(hwnd, s); return 0;
    case EM_GETSEL: {
      const int length = CharCount(RecordText(hwnd));
      ClampSelection(s, length);
      if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = static_cast<DWORD>(Lo(s));
      if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = static_cast<DWORD>(Hi(s));
      return static_cast<LRESULT>((Lo(s) & 0xFFFF) | ((Hi(s) & 0xFFFF) << 16));
    }
    case EM_SETSEL: {
      const int length = CharCount(RecordText(hwnd));
      const int start = static_cast<int>(static_cast<INT_PTR>(wParam));
      const int end = static_cast<int>(lParam);
      if (start < 0) {
        s.selStart = s.selEnd;  // removes the selection
      } else {
        s.selStart = std::min(start, length);
        s.selEnd = end < 0 ? length : std::min(end, length);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      ReplaceSelection(hwnd, s, text ? text : "", false);
      Changed(hwnd);
      return 0;
    }
    case EM_LIMITTEXT: s.limit = wParam == 0 ? kMaxLimit : static_cast<size_t>(wParam); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s.limit);
    case EM_SETREADONLY: {
      const DWORD style = StyleOf(hwnd);
      SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      s.passwordChar = static_cast<int>(wParam & 0xFF);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, s.focused ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      const std::string shown = Shown(hwnd, s);
      const int x = static_cast<SHORT>(lParam & 0xFFFF);
      const int at = CharCount(shown.substr(0, static_cast<size_t>(EditHitTest(hwnd, shown, x))));
      s.selStart = s.selEnd = at;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (!IsWindowEnabled(hwnd)) return 0;
      s.selStart = 0;
      s.selEnd = CharCount(RecordText(hwnd));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      EditLook look;
      look.shown = Shown(hwnd, s);
      const int length = CharCount(look.shown);
      ClampSelection(s, length);
      look.selStart = static_cast<int>(ByteOf(look.shown, Lo(s)));
      look.selEnd = static_cast<int>(ByteOf(look.shown, Hi(s)));
      look.focused = s.focused;
      PaintEdit(hwnd, look);
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterEdit() { RegisterControlClass(WC_EDIT, ControlProc<EditState, EditHandler>, IDC_IBEAM); }

}  // namespace
}  // namespace zorui::controls
