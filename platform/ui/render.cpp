// The render pass: each window paints itself at its place in the image,
// its children after it, bottom of the z order first so that the top one
// ends up in front, each bounded by its ancestors' client areas.
#include <algorithm>
#include <vector>

#include "paint_target.h"
#include "render.h"
#include "win/thread.h"
#include "win/window_record.h"

namespace zorui {
namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// `screen`: the top-level window's screen position, the image's origin.
void PaintTree(HWND hwnd, const std::shared_ptr<ZorImage>& image, POINT screen, const RECT& clip) {
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  const POINT at{wr.left - screen.x, wr.top - screen.y};
  const RECT windowClip = Intersect(clip, RECT{at.x, at.y, at.x + (wr.right - wr.left), at.y + (wr.bottom - wr.top)});
  if (Empty(windowClip)) return;
  {
    ScopedPaintTarget target({hwnd, image, at, windowClip, true, false});
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
  }
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  RECT cr{};
  GetClientRect(hwnd, &cr);
  const POINT cat{client.x - screen.x, client.y - screen.y};
  const RECT clientClip = Intersect(windowClip, RECT{cat.x, cat.y, cat.x + cr.right, cat.y + cr.bottom});
  if (Empty(clientClip)) return;
  if (!IsWindow(hwnd)) return;  // a painter may destroy its window
  {
    ScopedPaintTarget target({hwnd, image, cat, clientClip, false, true});
    SendMessage(hwnd, WM_PAINT, 0, 0);
  }
  std::vector<HWND> children;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (IsWindow(*it) && (GetWindowLongPtr(*it, GWL_STYLE) & WS_VISIBLE)) PaintTree(*it, image, screen, clientClip);
}

}  // namespace

std::shared_ptr<ZorImage> RenderOnThisThread(HWND top) {
  RECT wr{};
  if (!GetWindowRect(top, &wr)) return nullptr;
  auto image = ZorImage::Blank(wr.right - wr.left, wr.bottom - wr.top);
  if (!image) return nullptr;
  {
    // What no window paints shows the button face, as a dialog's background would.
    auto dc = CDC::ForImage(image);
    dc->FillSolidRect(0, 0, wr.right - wr.left, wr.bottom - wr.top, GetSysColor(COLOR_BTNFACE));
  }
  PaintTree(top, image, POINT{wr.left, wr.top}, RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top});
  return image;
}

}  // namespace zorui

std::shared_ptr<ZorImage> ZorRenderWindow(HWND top) {
  if (!IsWindow(top)) return nullptr;
  if (GetWindowThreadProcessId(top, nullptr) == GetCurrentThreadId()) return zorui::RenderOnThisThread(top);
  // The owner paints, when it next pumps, as a sent message runs.
  std::shared_ptr<ZorImage> image;
  ZorRunOnWindowThread(top, [&] { image = zorui::RenderOnThisThread(top); });
  return image;
}

bool ZorRenderWindowToPng(HWND top, const std::string& path) {
  auto image = ZorRenderWindow(top);
  return image && image->WritePng(path);
}
