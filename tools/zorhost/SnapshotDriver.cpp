#include "SnapshotDriver.h"

#include <cctype>
#include <cstdio>

#include "ConsoleLines.h"
#include "ui/dc.h"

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
  char sequence[16];
  std::snprintf(sequence, sizeof sequence, "%03d", ++m_sequence);
  const std::string path = m_folder + "/" + sequence + "-" + FileNamePart(name) + ".png";
  const bool written = ZorRenderWindowToPng(window, path);
  PrintLine(std::string(written ? "Snapshot" : "SnapshotFailed") + " path=" + path + " window=\"" + name + "\"");
}
