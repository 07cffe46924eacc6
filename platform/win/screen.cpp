#include "win/screen.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;

std::atomic<ZORSCREENSIZEPROC> g_source{nullptr};
std::atomic<BOOL> g_swapped{FALSE};

bool ParseSize(const char* text, int& width, int& height) {
  if (text == nullptr) return false;
  const char* end = text + std::strlen(text);
  int w = 0;
  int h = 0;
  auto r = std::from_chars(text, end, w);
  if (r.ec != std::errc() || r.ptr == end || (*r.ptr != 'x' && *r.ptr != 'X')) return false;
  auto r2 = std::from_chars(r.ptr + 1, end, h);
  if (r2.ec != std::errc() || r2.ptr != end || w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

int GetSystemMetrics(int index) {
  if (index == SM_CXVSCROLL) return 16;
  if (index == SM_SWAPBUTTON) return g_swapped.load() ? 1 : 0;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  if (!ParseSize(std::getenv("ZOR_SCREEN_SIZE"), width, height)) {
    int w = 0, h = 0;
    const ZORSCREENSIZEPROC source = g_source.load();
    if (source != nullptr && source(&w, &h) && w > 0 && h > 0) width = w, height = h;
  }
  switch (index) {
    case SM_CXSCREEN:
      return width;
    case SM_CYSCREEN:
      return height;
    default:
      return 0;
  }
}

BOOL SwapMouseButton(BOOL swap) { return g_swapped.exchange(swap ? TRUE : FALSE); }

void ZorSetScreenSizeSource(ZORSCREENSIZEPROC source) { g_source.store(source); }
