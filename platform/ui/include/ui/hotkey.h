// The hot-key control: shows the key combination typed into it ("Ctrl +
// Alt + K", "None" when empty) and keeps it as a virtual key with modifier
// flags. A key typed while it has the focus replaces the combination
// (Backspace, Delete or Space alone clear it; Tab, Enter and Escape stay
// the dialog's), after its rules: a combination of modifiers the rules
// refuse takes the rules' modifiers instead. Each change a user makes is
// told to the parent as EN_CHANGE. Its window text is the combination
// shown. CHotKeyCtrl is its MFC wrapper; owner
// thread only.
#pragma once
#include <string>

#include "ui/afxwin.h"

#define HOTKEY_CLASS "msctls_hotkey32"

// Modifier flags (the high byte of HKM_SETHOTKEY's word)
constexpr WORD HOTKEYF_SHIFT = 0x01;
constexpr WORD HOTKEYF_CONTROL = 0x02;
constexpr WORD HOTKEYF_ALT = 0x04;
constexpr WORD HOTKEYF_EXT = 0x08;  // an extended key (the arrows and navigation block, Num Lock, ...)
// Combinations for HKM_SETRULES
constexpr WPARAM HKCOMB_NONE = 0x0001;
constexpr WPARAM HKCOMB_S = 0x0002;
constexpr WPARAM HKCOMB_C = 0x0004;
constexpr WPARAM HKCOMB_A = 0x0008;
constexpr WPARAM HKCOMB_SC = 0x0010;
constexpr WPARAM HKCOMB_SA = 0x0020;
constexpr WPARAM HKCOMB_CA = 0x0040;
constexpr WPARAM HKCOMB_SCA = 0x0080;

constexpr UINT HKM_SETHOTKEY = WM_USER + 1;  // wParam: low byte the key, high byte the modifiers
constexpr UINT HKM_GETHOTKEY = WM_USER + 2;
constexpr UINT HKM_SETRULES = WM_USER + 3;   // wParam refused combinations, lParam (low word) their replacement

class ZOR_PLATFORM_API CHotKeyCtrl : public CWnd {
 public:
  void SetHotKey(WORD virtualKey, WORD modifiers);
  DWORD GetHotKey() const;
  void GetHotKey(WORD& virtualKey, WORD& modifiers) const;
  void SetRules(WORD invalidCombinations, WORD modifiers);
  // The combination as the control shows it.
  std::string GetHotKeyName() const;
};

// Key names of the fixed US keyboard layout.
constexpr UINT MAPVK_VK_TO_VSC = 0;
extern "C" {
// The scan code of a virtual key (MAPVK_VK_TO_VSC); 0 for none.
ZOR_PLATFORM_API UINT MapVirtualKey(UINT code, UINT mapType);
// The name of the key whose scan code is in bits 16-23 of `lParam` (bit 24:
// the extended key of that code); answers its length, 0 for none.
ZOR_PLATFORM_API int GetKeyNameText(LONG lParam, char* buffer, int size);
}
