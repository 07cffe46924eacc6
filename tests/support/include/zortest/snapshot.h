// Pictures of windows for a person to look at: a test renders a top-level
// window to <build tree>/snapshots/<name>.png (the folder comes from the
// build, as tests run in private folders) and checks that the picture is
// not trivial: every visible control with text shows pixels of a text
// colour, unlike its own background, inside its client area. It does not
// compare with a stored picture. On the window's owner thread, or any
// thread while the owner pumps.
#pragma once
#include <gtest/gtest.h>
#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/dc.h"

namespace zortest {

inline std::string SnapshotFolder() { return ZOR_SNAPSHOT_DIR; }

namespace snapshot_detail {

inline int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }
inline bool Near(uint32_t p, COLORREF c, int tolerance) {
  return std::abs(Channel(p, 16) - GetRValue(c)) <= tolerance && std::abs(Channel(p, 8) - GetGValue(c)) <= tolerance &&
         std::abs(Channel(p, 0) - GetBValue(c)) <= tolerance;
}

// The colours controls draw text in: the system's text colours and the
// link colours of hyperlinks.
inline std::vector<COLORREF> TextColours() {
  return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNTEXT),       GetSysColor(COLOR_GRAYTEXT),
          GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_CAPTIONTEXT), GetSysColor(COLOR_INFOTEXT),
          GetSysColor(COLOR_3DHIGHLIGHT),   GetSysColor(COLOR_HOTLIGHT),    RGB(0, 0, 238),
          RGB(85, 26, 139)};
}

// Whether the window shows its text: statics showing an image do not.
inline bool ShowsText(HWND w) {
  if (!IsWindowVisible(w) || ZorGetWindowText(w).empty()) return false;
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(w, GWL_STYLE));
  if (strcasecmp(ZorGetClassName(w).c_str(), WC_STATIC) == 0) {
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_ICON || type == SS_BITMAP || type == SS_BLACKFRAME || type == SS_OWNERDRAW) return false;
  }
  return true;
}

// Pixels of a text colour, other than the area's most common colour, in `r`.
inline int TextPixels(const ZorImage& image, const RECT& r) {
  std::map<uint32_t, int> counts;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) ++counts[image.Pixel(x, y) & 0xFFFFFF];
  uint32_t background = 0;
  int most = -1;
  for (auto& [colour, n] : counts)
    if (n > most) background = colour, most = n;
  std::vector<COLORREF> inks;
  for (COLORREF c : TextColours())
    if (!Near(background, c, 40)) inks.push_back(c);
  int n = 0;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x)
      for (COLORREF c : inks)
        if (Near(image.Pixel(x, y), c, 24)) {
          ++n;
          break;
        }
  return n;
}

inline void Collect(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    out.push_back(c);
    Collect(c, out);
  }
}

}  // namespace snapshot_detail

// Pixels near `colour` (each channel within `tolerance`) of `control` in a
// picture of its top-level window `top`.
inline int PixelsNear(HWND top, HWND control, COLORREF colour, int tolerance = 40) {
  auto image = ZorRenderWindow(top);
  if (!image) return 0;
  RECT wr{}, cr{};
  GetWindowRect(top, &wr);
  GetWindowRect(control, &cr);
  int n = 0;
  for (LONG y = cr.top - wr.top; y < cr.bottom - wr.top; ++y)
    for (LONG x = cr.left - wr.left; x < cr.right - wr.left; ++x)
      n += snapshot_detail::Near(image->Pixel(x, y), colour, tolerance);
  return n;
}

// Renders `top` to <snapshots>/<name>.png and checks it; controls whose id
// is in `ignoredIds` are not checked (a control that draws something else
// than its window text).
inline ::testing::AssertionResult Snapshot(HWND top, const std::string& name, const std::vector<int>& ignoredIds = {}) {
  std::string file;
  for (char c : name) file += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
  std::error_code ec;
  std::filesystem::create_directories(SnapshotFolder(), ec);
  const std::string path = SnapshotFolder() + "/" + file + ".png";
  auto image = ZorRenderWindow(top);
  if (!image) return ::testing::AssertionFailure() << "no picture of window " << top;
  if (!image->WritePng(path)) return ::testing::AssertionFailure() << "cannot write " << path;
  RECT wr{};
  GetWindowRect(top, &wr);
  std::vector<HWND> controls;
  snapshot_detail::Collect(top, controls);
  std::string bare;
  for (HWND c : controls) {
    if (!snapshot_detail::ShowsText(c)) continue;
    bool ignored = false;
    for (int id : ignoredIds) ignored = ignored || GetDlgCtrlID(c) == id;
    if (ignored) continue;
    POINT at{0, 0};
    ClientToScreen(c, &at);
    RECT cr{};
    GetClientRect(c, &cr);
    // Inside the control's own edges (a push button's are two pixels).
    const LONG inset = (cr.right > 12 && cr.bottom > 12) ? 3 : 0;
    RECT r{at.x - wr.left + inset, at.y - wr.top + inset, at.x - wr.left + cr.right - inset,
           at.y - wr.top + cr.bottom - inset};
    const SIZE size = image->Size();
    r.left = std::max<LONG>(r.left, 0), r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, size.cx), r.bottom = std::min<LONG>(r.bottom, size.cy);
    if (snapshot_detail::TextPixels(*image, r) < 4)
      bare += " " + std::to_string(GetDlgCtrlID(c)) + " (" + ZorGetClassName(c) + " \"" + ZorGetWindowText(c) + "\")";
  }
  if (!bare.empty()) return ::testing::AssertionFailure() << path << ": no text drawn in" << bare;
  return ::testing::AssertionSuccess();
}

}  // namespace zortest
