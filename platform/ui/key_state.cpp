// The modifier keys held, per thread as Win32 keeps the key state: set for
// the input message being handled, read by GetKeyState; and the other keys
// between their key down and key up.
#include <bitset>

#include "window_layer.h"

namespace {

thread_local UINT t_held = 0;
thread_local std::bitset<256> t_down;

}  // namespace

namespace zorui {

HeldKeys::HeldKeys(UINT modifiers) : m_before(t_held) { t_held = modifiers; }
HeldKeys::~HeldKeys() { t_held = m_before; }

UINT HeldModifiers() { return t_held; }

void NoteKeyHeld(UINT virtualKey, bool up) {
  if (virtualKey < t_down.size()) t_down[virtualKey] = !up;
}

}  // namespace zorui

SHORT GetKeyState(int virtualKey) {
  UINT bit = 0;
  switch (static_cast<UINT>(virtualKey)) {
    case VK_SHIFT: bit = ZOR_KEY_SHIFT; break;
    case VK_CONTROL: bit = ZOR_KEY_CONTROL; break;
    case VK_MENU: bit = ZOR_KEY_ALT; break;
    default:
      return static_cast<UINT>(virtualKey) < t_down.size() && t_down[static_cast<UINT>(virtualKey)]
                 ? static_cast<SHORT>(0x8000)
                 : 0;
  }
  return (t_held & bit) ? static_cast<SHORT>(0x8000) : 0;
}
