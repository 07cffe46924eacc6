// The clipboard in the Win32 shape: one per process, opened by one thread
// at a time; its blocks are global memory (win/global_memory.h) that the
// clipboard owns once set. Formats are CF_TEXT (UTF-8 text with its zero
// byte) and names registered by RegisterClipboardFormat. On a screen (an X
// display), CF_TEXT is also the X clipboard (the CLIPBOARD selection): text
// set here is offered to other X programs, and text another program holds is
// read from it; then another program taking the clipboard empties ours.
// Headless the clipboard is the process's own. Any thread.
#pragma once
#include <string>

#include "win/global_memory.h"
#include "ui/wnd.h"

constexpr UINT CF_TEXT = 1;

extern "C" {
// The same name (case ignored) gives the same id, from 0xC000 up; 0 for an empty name.
ZOR_PLATFORM_API UINT RegisterClipboardFormat(const char* name);
ZOR_PLATFORM_API int GetClipboardFormatName(UINT format, char* buffer, int size);
// FALSE while another thread has it open.
ZOR_PLATFORM_API BOOL OpenClipboard(HWND owner);
ZOR_PLATFORM_API BOOL CloseClipboard();
// Open only: frees every block and makes the opener the owner.
ZOR_PLATFORM_API BOOL EmptyClipboard();
// Open only: the clipboard takes the block (null on failure, the caller keeps it then).
ZOR_PLATFORM_API HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// Open only: the clipboard's block (it stays the clipboard's), null when none.
ZOR_PLATFORM_API HGLOBAL GetClipboardData(UINT format);
ZOR_PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
}

// The clipboard's text (CF_TEXT, up to its zero byte); empty when none.
// Opens and closes the clipboard; false when it could not be opened.
ZOR_PLATFORM_API bool ZorGetClipboardText(std::string* text);
ZOR_PLATFORM_API bool ZorSetClipboardText(const std::string& text);
