// Keyboard accelerator tables in the Win32 shape: a key with its modifiers
// becomes a command (WM_COMMAND with code 1) for a window. A table is made
// from entries or from a template and lives until destroyed; any thread.
#pragma once
#include <vector>

#include "ui/wnd.h"

struct HACCEL__;
using HACCEL = HACCEL__*;

// ACCEL fVirt bits: `key` is a virtual key (else a character), and the
// modifier keys it needs.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

struct ZorAcceleratorTemplate {
  int resourceId;
  std::vector<ACCEL> entries;
};

extern "C" {
ZOR_PLATFORM_API HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
ZOR_PLATFORM_API BOOL DestroyAcceleratorTable(HACCEL table);
// A key down (WM_KEYDOWN, WM_SYSKEYDOWN; WM_CHAR for character entries)
// that an entry names, with exactly its modifiers held (GetKeyState), is
// sent to `window` as that entry's command: answers 1; else 0.
ZOR_PLATFORM_API int TranslateAccelerator(HWND window, HACCEL table, MSG* msg);
}

ZOR_PLATFORM_API HACCEL ZorLoadAccelerators(const ZorAcceleratorTemplate& resource);
