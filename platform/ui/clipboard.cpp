// The clipboard: the process's blocks by format, the registered format
// names, and CF_TEXT shared with the X clipboard when there is a screen.
#include "ui/clipboard.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <map>
#include <mutex>
#include <vector>

#include "screen_x11.h"
#include "ui/screen.h"
#include "win/thread.h"

namespace {

// Registered ids are this base plus the name's index in names, so the third name registered gets
// 0xC002. Names are never removed, which keeps ids already given out valid.
constexpr UINT kFirstRegistered = 0xC000;

// The lock guards every field, since the screen's thread reaches them through Lost. An openThread
// of 0 means nobody has the clipboard open. Blocks in data belong to the clipboard, which frees
// them.
struct Clipboard {
  std::mutex lock;
  DWORD openThread = 0;
  HWND opener = nullptr, owner = nullptr;
  std::map<UINT, HGLOBAL> data;
  HGLOBAL fetched = nullptr;  // CF_TEXT read from another X program, until the clipboard closes
  bool textChanged = false;   // CF_TEXT set since the clipboard opened
  std::vector<std::string> names;
};

Clipboard& C() {
  static auto* clipboard = new Clipboard;  // for the life of the process
  return *clipboard;
}

// Call with the lock held. Having the clipboard open is a matter of threads, not windows.
bool OpenedHere(const Clipboard& c) { return c.openThread != 0 && c.openThread == GetCurrentThreadId(); }

// Lock held.
void FreeAll(Clipboard& c) {
  for (auto& [format, block] : c.data) GlobalFree(block);
  c.data.clear();
}

// From the screen's thread: another X program took the clipboard.
void Lost() {
  // Losing the text drops the other formats with it. When no CF_TEXT is held, the blocks of other
  // formats stay.
  Clipboard& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  if (c.data.count(CF_TEXT) == 0) return;
  FreeAll(c);
  c.owner = nullptr;
}

// The extra byte takes the terminating NUL, so "abc" needs four bytes. The caller owns the block.
HGLOBAL Block(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!block) return nullptr;
  char* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

std::string TextOf(HGLOBAL block) {
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return {};
  const size_t size = GlobalSize(block);
  // The search for the NUL stops at the block's size, so a block set without a terminator is not
  // read past its end.
  std::string text(bytes, strnlen(bytes, size));
  GlobalUnlock(block);
  return text;
}

}  // namespace

UINT RegisterClipboardFormat(const char* name) {
  if (!name || !*name) return 0;
  Clipboard& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  // Names match without regard to case, and registering one again gives back its first id.
  for (size_t i = 0; i < c.names.size(); ++i)
    if (strcasecmp(c.names[i].c_str(), name) == 0) return kFirstRegistered + static_cast<UINT>(i);
  c.names.emplace_back(name);
  return kFirstRegistered + static_cast<UINT>(c.names.size() - 1);
}

int GetClipboardFormatName(UINT format, char* buffer, int size) {
  Clipboard& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  if (format < kFirstRegistered || format - kFirstRegistered >= c.names.size() || !buffer || size <= 0) return 0;
  const std::string& name = c.names[format - kFirstRegistered];
  // A name too long for the buffer is cut: with size 4, "Hello" gives "Hel" and returns 3.
  const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  // The thread that has the clipboard open may open it again; this replaces opener.
  if (c.openThread != 0 && c.openThread != GetCurrentThreadId()) return FALSE;
  c.openThread = GetCurrentThreadId();
  c.opener = owner;
  c.textChanged = false;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = C();
  std::string offer;
  bool offering = false;
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (!OpenedHere(c)) return FALSE;
    c.openThread = 0;
    // A block fetched from X lasts until here, so a caller must copy its text before closing.
    if (c.fetched) GlobalFree(std::exchange(c.fetched, nullptr));
    auto text = c.data.find(CF_TEXT);
    // textChanged alone is not enough: EmptyClipboard may have removed the text after it was set.
    if (c.textChanged && text != c.data.end()) {
      offer = TextOf(text->second);
      offering = true;
    }
  }
  // Outside the lock: the screen's thread takes it when another program takes the clipboard.
  if (offering && ZorScreenActive()) zorui::ScreenClipboardOffer(offer, &Lost);
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  if (!OpenedHere(c)) return FALSE;
  FreeAll(c);
  c.owner = c.opener;
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
  Clipboard& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  if (!OpenedHere(c) || !data) return nullptr;
  // The block being replaced is freed, unless the same handle is set again, which would leave data
  // pointing at freed memory.
  if (auto it = c.data.find(format); it != c.data.end() && it->second != data) GlobalFree(it->second);
  c.data[format] = data;
  if (format == CF_TEXT) c.textChanged = true;
  return data;
}

HGLOBAL GetClipboardData(UINT format) {
  Clipboard& c = C();
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (!OpenedHere(c)) return nullptr;
    if (auto it = c.data.find(format); it != c.data.end()) return it->second;
    if (format != CF_TEXT || !ZorScreenActive()) return nullptr;
  }
  // Text another X program holds.
  std::string text;
  // The lock is released before this call and taken again afterwards to store the block.
  if (!zorui::ScreenClipboardFetch(&text)) return nullptr;
  HGLOBAL block = Block(text);
  std::lock_guard<std::mutex> guard(c.lock);
  if (c.fetched) GlobalFree(c.fetched);
  c.fetched = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = C();
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.data.count(format)) return TRUE;
  }
  return format == CF_TEXT && ZorScreenActive() && zorui::ScreenClipboardOtherOwner() ? TRUE : FALSE;
}

bool ZorGetClipboardText(std::string* text) {
  text->clear();
  if (!OpenClipboard(nullptr)) return false;
  // Having no text still counts as success with an empty string; false means the clipboard could
  // not be opened.
  if (HGLOBAL block = GetClipboardData(CF_TEXT)) *text = TextOf(block);
  CloseClipboard();
  return true;
}

bool ZorSetClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL block = Block(text);
  const bool set = block && SetClipboardData(CF_TEXT, block);
  // Once SetClipboardData accepts the block the clipboard owns it, so it is freed here only when
  // refused.
  if (!set && block) GlobalFree(block);
  CloseClipboard();
  return set;
}
