// Scan codes and key names of the US keyboard layout (scan code set 1), a
// fixed table: names do not follow the X keyboard's layout.
#include <cstring>
#include <string>

#include "ui/hotkey.h"
#include "window_layer.h"

namespace {

struct KeyRow {
  UINT vk;
  UINT scan;
};

// Virtual key to scan code.
constexpr KeyRow kScans[] = {
    {0x1B, 0x01}, {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38},
    {0x13, 0x45}, {0x14, 0x3A}, {0x20, 0x39}, {0x21, 0x49}, {0x22, 0x51}, {0x23, 0x4F}, {0x24, 0x47},
    {0x25, 0x4B}, {0x26, 0x48}, {0x27, 0x4D}, {0x28, 0x50}, {0x2C, 0x54}, {0x2D, 0x52}, {0x2E, 0x53},
    {0x60, 0x52}, {0x61, 0x4F}, {0x62, 0x50}, {0x63, 0x51}, {0x64, 0x4B}, {0x65, 0x4C}, {0x66, 0x4D},
    {0x67, 0x47}, {0x68, 0x48}, {0x69, 0x49}, {0x6A, 0x37}, {0x6B, 0x4E}, {0x6D, 0x4A}, {0x6E, 0x53},
    {0x6F, 0x35}, {0x90, 0x45}, {0x91, 0x46}, {0xBA, 0x27}, {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C},
    {0xBE, 0x34}, {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28},
};

// Letter rows of the layout, from their first scan code.
constexpr const char* kRowQ = "QWERTYUIOP";  // 0x10
constexpr const char* kRowA = "ASDFGHJKL";   // 0x1E
constexpr const char* kRowZ = "ZXCVBNM";     // 0x2C

const char* const kPlain[0x59] = {
    nullptr, "Esc", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "Backspace", "Tab",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "Enter", "Ctrl", "A", "S",
    "D", "F", "G", "H", "J", "K", "L", ";", "'", "`", "Shift", "\\", "Z", "X", "C", "V",
    "B", "N", "M", ",", ".", "/", "Right Shift", "Num *", "Alt", "Space", "Caps Lock", "F1", "F2", "F3",
    "F4", "F5", "F6", "F7", "F8", "F9", "F10", "Pause", "Scroll Lock", "Num 7", "Num 8", "Num 9", "Num -", "Num 4",
    "Num 5", "Num 6", "Num +", "Num 1", "Num 2", "Num 3", "Num 0", "Num Del", "Sys Req", nullptr, nullptr, "F11",
    "F12"};

const char* Extended(UINT scan) {
  switch (scan) {
    case 0x1C: return "Num Enter";
    case 0x1D: return "Right Ctrl";
    case 0x35: return "Num /";
    case 0x37: return "Prnt Scrn";
    case 0x38: return "Right Alt";
    case 0x45: return "Num Lock";
    case 0x47: return "Home";
    case 0x48: return "Up";
    case 0x49: return "Page Up";
    case 0x4B: return "Left";
    case 0x4D: return "Right";
    case 0x4F: return "End";
    case 0x50: return "Down";
    case 0x51: return "Page Down";
    case 0x52: return "Insert";
    case 0x53: return "Delete";
    default: return nullptr;
  }
}

UINT LetterScan(char c) {
  for (auto [row, first] : {std::pair{kRowQ, 0x10u}, std::pair{kRowA, 0x1Eu}, std::pair{kRowZ, 0x2Cu}})
    if (const char* at = std::strchr(row, c)) return first + static_cast<UINT>(at - row);
  return 0;
}

}  // namespace

UINT MapVirtualKey(UINT code, UINT mapType) {
  if (mapType != MAPVK_VK_TO_VSC) return 0;
  if (code >= 'A' && code <= 'Z') return LetterScan(static_cast<char>(code));
  if (code >= '1' && code <= '9') return 0x02 + (code - '1');
  if (code == '0') return 0x0B;
  if (code >= 0x70 && code <= 0x79) return 0x3B + (code - 0x70);  // F1 to F10
  if (code == 0x7A || code == 0x7B) return 0x57 + (code - 0x7A);  // F11, F12
  for (const KeyRow& row : kScans)
    if (row.vk == code) return row.scan;
  return 0;
}

int GetKeyNameText(LONG lParam, char* buffer, int size) {
  const UINT scan = (static_cast<UINT>(lParam) >> 16) & 0xFF;
  const bool extended = (static_cast<UINT>(lParam) >> 24) & 1;
  const char* name = extended ? Extended(scan) : nullptr;
  if (!name && scan < sizeof kPlain / sizeof kPlain[0]) name = kPlain[scan];
  if (!name || !buffer || size <= 0) return 0;
  const int n = std::min<int>(static_cast<int>(std::strlen(name)), size - 1);
  std::memcpy(buffer, name, static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

namespace zorui {

bool IsExtendedKey(UINT vk) {
  return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE || vk == 0x6F /* Divide */ ||
         vk == 0x90 /* Num Lock */ || vk == 0x2C /* Print Screen */;
}

LPARAM KeyData(UINT virtualKey, bool up) {
  uint32_t data = 1 | (MapVirtualKey(virtualKey, MAPVK_VK_TO_VSC) << 16);
  if (IsExtendedKey(virtualKey)) data |= 1u << 24;
  if (up) data |= 0xC0000000u;  // the key was down and goes up
  return static_cast<LPARAM>(data);
}

}  // namespace zorui
