#include "win/screen.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;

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
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  ParseSize(std::getenv("ZOR_SCREEN_SIZE"), width, height);
  switch (index) {
    case SM_CXSCREEN:
      return width;
    case SM_CYSCREEN:
      return height;
    default:
      return 0;
  }
}
