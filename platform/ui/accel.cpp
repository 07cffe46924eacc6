// Accelerator tables: the entries of each live table, and the translation
// of a key message into a command.
#include "ui/accel.h"

#include <cctype>
#include <mutex>
#include <set>

#include "ui/dialog.h"

namespace {

struct Table {
  std::vector<ACCEL> entries;
};

// Guards the set and the tables in it. TranslateAccelerator holds it through its scan, so a table
// cannot be deleted while its entries are read.
std::mutex g_lock;
std::set<Table*>& Live() {
  static auto* live = new std::set<Table*>;  // for the life of the process
  return *live;
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  auto* table = new Table{std::vector<ACCEL>(entries, entries + count)};
  std::lock_guard<std::mutex> guard(g_lock);
  Live().insert(table);
  return reinterpret_cast<HACCEL>(table);
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
  auto* table = reinterpret_cast<Table*>(handle);
  {
    std::lock_guard<std::mutex> guard(g_lock);
    // An unknown or already destroyed handle is not in the set, so it is refused before anything
    // is dereferenced or deleted.
    if (!Live().erase(table)) return FALSE;
  }
  delete table;
  return TRUE;
}

int TranslateAccelerator(HWND window, HACCEL handle, MSG* msg) {
  if (!msg || !IsWindow(window)) return 0;
  const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  if (!keyDown && msg->message != WM_CHAR) return 0;
  WORD command = 0;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    auto* table = reinterpret_cast<Table*>(handle);
    if (!Live().count(table)) return 0;
    const bool shift = Held(VK_SHIFT), control = Held(VK_CONTROL), alt = Held(VK_MENU);
    for (const ACCEL& a : table->entries) {
      if ((a.fVirt & FVIRTKEY) != 0) {
        if (!keyDown || static_cast<WPARAM>(std::toupper(a.key)) != msg->wParam) continue;
        // Modifiers must match exactly: an entry for Ctrl+S does not fire while Shift is also
        // down. The first matching entry wins.
        if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != control ||
            ((a.fVirt & FALT) != 0) != alt)
          continue;
      } else if (msg->message != WM_CHAR || a.key != msg->wParam) {
        continue;
      }
      command = a.cmd;
      break;
    }
  }
  // Zero stands for no match, so an entry whose command is 0 never sends anything.
  if (command == 0) return 0;
  // Sent after the lock is released, since the handler may create or destroy a table and the mutex
  // is not recursive.
  SendMessage(window, WM_COMMAND, MakeCommandWParam(command, 1), 0);
  return 1;
}

HACCEL ZorLoadAccelerators(const ZorAcceleratorTemplate& resource) {
  return CreateAcceleratorTable(resource.entries.data(), static_cast<int>(resource.entries.size()));
}
