/*
 * Queues each shown window in m_waiting with its file path, then renders it once. The timer, a
 * modal run and hiding all end in Take, where the first to remove the entry under the lock makes
 * the picture and later ones find nothing.
 */
#include "SnapshotDriver.h"

#include <cctype>
#include <cstdio>

#include "ConsoleLines.h"
#include "ui/dc.h"

namespace {

// The id of the timer that waits for a window's thread to be idle.
constexpr UINT_PTR kIdleTimer = 0x5A4E;

}  // namespace

// For example "Buy: XYZ (2)" gives Buy_XYZ_2: the colon and space share one underscore, and the
// trailing one is stripped.
std::string SnapshotDriver::FileNamePart(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') out += static_cast<char>(c);
    else if (out.empty() || out.back() != '_') out += '_';
    if (out.size() >= 60) break;
  }
  while (!out.empty() && (out.back() == '_' || out.back() == '.')) out.pop_back();
  return out.empty() ? "window" : out;
}

void SnapshotDriver::Shown(HWND window) {
  std::string name = ZorGetWindowText(window);
  if (name.empty()) name = ZorGetClassName(window);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "%03d", ++m_sequence);
    m_waiting.insert_or_assign(window, Waiting{m_folder + "/" + sequence + "-" + FileNamePart(name) + ".png", name});
  }
  SetTimer(window, kIdleTimer, 0, &SnapshotDriver::OnIdle);
}

void SnapshotDriver::OnIdle(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  // A timer callback gets no object pointer, so the instance is looked up as the installed driver;
  // if that is another type, the window keeps waiting.
  if (auto* driver = dynamic_cast<SnapshotDriver*>(ZorGetWindowDriver())) driver->Take(window);
}

void SnapshotDriver::Take(HWND window) {
  Waiting waiting;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_waiting.find(window);
    if (it == m_waiting.end()) return;
    waiting = std::move(it->second);
    m_waiting.erase(it);
  }
  KillTimer(window, kIdleTimer);
  const bool written = ZorRenderWindowToPng(window, waiting.path);
  PrintLine(std::string(written ? "Snapshot" : "SnapshotFailed") + " path=" + waiting.path + " window=\"" +
            waiting.name + "\"");
}
