// The hot-key control: one combination (virtual key and HOTKEYF_ modifiers)
// and the rules that replace refused modifier combinations.
#include "control_dc.h"
#include "control_paint.h"
#include "control_state.h"
#include "ui/hotkey.h"
#include "window_layer.h"

namespace zorui::controls {
namespace {

// Holds one key combination per window and shows it as text such as "Ctrl + Shift + A". Key
// presses go through Typed, which applies the rules for refused modifiers, stores the result and
// tells the parent, while HKM_SETHOTKEY stores a value as given. The painted text and the window
// text both come from Name, so they agree. CHotKeyCtrl at the end of the file wraps the messages.
struct HotKeyState : ControlState {
  WORD key = 0, modifiers = 0;
  WORD invalid = 0, replacement = 0;
  bool focused = false;
};

bool IsModifierKey(UINT vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

// Turns a set of modifiers into the single HKCOMB_ bit that stands for exactly that set, so that
// it can be tested against the invalid mask. HOTKEYF_EXT plays no part.
WPARAM Combination(WORD modifiers) {
  switch (modifiers & (HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT)) {
    case 0: return HKCOMB_NONE;
    case HOTKEYF_SHIFT: return HKCOMB_S;
    case HOTKEYF_CONTROL: return HKCOMB_C;
    case HOTKEYF_ALT: return HKCOMB_A;
    case HOTKEYF_SHIFT | HOTKEYF_CONTROL: return HKCOMB_SC;
    case HOTKEYF_SHIFT | HOTKEYF_ALT: return HKCOMB_SA;
    case HOTKEYF_CONTROL | HOTKEYF_ALT: return HKCOMB_CA;
    default: return HKCOMB_SCA;
  }
}

// Builds the lParam of a key message, with the scan code from bit 16 and the extended flag in bit
// 24, as GetKeyNameText expects. A key without a name shows its number, such as "#200".
std::string KeyName(UINT vk, bool extended) {
  char name[64] = {};
  const LONG param = static_cast<LONG>((MapVirtualKey(vk, MAPVK_VK_TO_VSC) << 16) | (extended ? 1u << 24 : 0u));
  if (GetKeyNameText(param, name, sizeof name) > 0) return name;
  return "#" + std::to_string(vk);
}

std::string Name(const HotKeyState& s) {
  if (s.key == 0 && s.modifiers == 0) return "None";
  std::string text;
  if (s.modifiers & HOTKEYF_CONTROL) text += "Ctrl + ";
  if (s.modifiers & HOTKEYF_SHIFT) text += "Shift + ";
  if (s.modifiers & HOTKEYF_ALT) text += "Alt + ";
  if (s.key) text += KeyName(s.key, (s.modifiers & HOTKEYF_EXT) != 0);
  return text;
}

// For changes made by the user; HKM_SETHOTKEY repaints without notifying the parent.
void Changed(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, EN_CHANGE);
}

void Typed(HWND hwnd, HotKeyState& s, UINT vk, LPARAM lParam) {
  // A modifier pressed alone leaves the stored combination as it is.
  if (IsModifierKey(vk)) return;
  WORD modifiers = 0;
  if (GetKeyState(VK_SHIFT) < 0) modifiers |= HOTKEYF_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) modifiers |= HOTKEYF_CONTROL;
  if (GetKeyState(VK_MENU) < 0) modifiers |= HOTKEYF_ALT;
  // Pressed alone, these keys clear the combination to "None"; with a modifier they are stored
  // like other keys.
  if (modifiers == 0 && (vk == VK_BACK || vk == VK_DELETE || vk == VK_SPACE)) {
    s.key = s.modifiers = 0;
    Changed(hwnd);
    return;
  }
  // If HKCOMB_NONE is refused and the replacement is Ctrl and Alt, typing F stores Ctrl + Alt + F.
  // The replacement itself is not tested against the rules.
  if (s.invalid & Combination(modifiers)) modifiers = s.replacement & (HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT);
  // Added after the replacement, which would otherwise drop the flag.
  if ((lParam & (1 << 24)) || zorui::IsExtendedKey(vk)) modifiers |= HOTKEYF_EXT;
  s.key = static_cast<WORD>(vk & 0xFF);
  s.modifiers = modifiers;
  Changed(hwnd);
}

void Paint(HWND hwnd, const HotKeyState& s, WPARAM given) {
  ControlDC p(hwnd, given);
  CDC* dc = p.dc();
  if (!dc) return;
  CRect r = p.client;
  const bool enabled = IsWindowEnabled(hwnd);
  dc->FillSolidRect(r, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  // With WS_EX_CLIENTEDGE the window already has an edge of its own.
  if (!(GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) SunkenEdge(dc, r);
  r.DeflateRect(2, 0);
  dc->SetTextColor(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  CRect text(r);
  dc->DrawText(Name(s), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (s.focused) {
    // The caret after the text.
    CRect measure(r);
    dc->DrawText(Name(s), &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // Keeps the caret inside the control when the text is wider than it.
    const int x = std::min<int>(measure.right + 1, r.right - 1);
    dc->FillSolidRect(x, r.top + 2, 1, std::max<LONG>(1, r.Height() - 4), GetSysColor(COLOR_WINDOWTEXT));
  }
}

LRESULT HotKeyHandler(HWND hwnd, HotKeyState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case HKM_SETHOTKEY:
      // The key is in the low byte and the modifiers in the next: Ctrl + A is 0x0241.
      // HKM_GETHOTKEY returns the same layout.
      s.key = static_cast<WORD>(wParam & 0xFF);
      s.modifiers = static_cast<WORD>((wParam >> 8) & 0xFF);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case HKM_GETHOTKEY: return static_cast<LRESULT>(s.key | (s.modifiers << 8));
    case HKM_SETRULES:
      s.invalid = static_cast<WORD>(wParam);
      s.replacement = static_cast<WORD>(lParam & 0xFFFF);
      return 0;
    case WM_GETDLGCODE: {
      // Every key but the dialog's own: Tab, Enter and Escape.
      const UINT key = static_cast<UINT>(wParam);
      const bool dialogs = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
      // Without DLGC_WANTALLKEYS for these three, the dialog can still move the focus or close.
      return DLGC_WANTCHARS | DLGC_WANTARROWS | (dialogs ? 0 : DLGC_WANTALLKEYS);
    }
    case WM_KEYDOWN:
    // Combinations with Alt arrive as WM_SYSKEYDOWN. They are not passed to DefWindowProc, so Alt
    // + F4 is taken as a hot key instead of closing the window.
    case WM_SYSKEYDOWN: Typed(hwnd, s, static_cast<UINT>(wParam), lParam); return 0;
    // Its text is the combination shown.
    case WM_GETTEXT: return CopyOut(Name(s), reinterpret_cast<char*>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Name(s).size());
    // The text is derived from the combination and can't be set.
    case WM_SETTEXT: return FALSE;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    // The key press has done the work, so what follows it is swallowed.
    case WM_SYSKEYUP: return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ENABLE: return DefaultAndRepaint(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: Paint(hwnd, s, wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

__attribute__((constructor)) void RegisterHotKey() {
  RegisterControlClass(HOTKEY_CLASS, ControlProc<HotKeyState, HotKeyHandler>);
}

}  // namespace

}  // namespace zorui::controls

void CHotKeyCtrl::SetHotKey(WORD virtualKey, WORD modifiers) {
  // Masking to a byte each keeps the key from spilling into the modifiers.
  SendMessage(HKM_SETHOTKEY, static_cast<WPARAM>((virtualKey & 0xFF) | ((modifiers & 0xFF) << 8)));
}
DWORD CHotKeyCtrl::GetHotKey() const { return static_cast<DWORD>(SendMessage(HKM_GETHOTKEY)); }
void CHotKeyCtrl::GetHotKey(WORD& virtualKey, WORD& modifiers) const {
  const DWORD k = GetHotKey();
  virtualKey = static_cast<WORD>(k & 0xFF);
  modifiers = static_cast<WORD>((k >> 8) & 0xFF);
}
void CHotKeyCtrl::SetRules(WORD invalidCombinations, WORD modifiers) {
  SendMessage(HKM_SETRULES, invalidCombinations, modifiers);
}
// The control answers WM_GETTEXT with the name of the combination.
std::string CHotKeyCtrl::GetHotKeyName() const { return GetWindowText(); }
