/*
 * Draws the drag cursor from a text picture at compile time and serves it as a cursor resource of
 * the module. Bytes turns the picture into the resource's bytes, and a Registration hands them to
 * the module. LoadDragCursor gets the module through DragCursorModule, so the resource is
 * registered before LoadCursor looks for it.
 */
#include "ChartDragCursor.h"

#include <array>
#include <cstdint>

namespace chart_view {
namespace {

// '#' black, 'o' white, anything else transparent. Hot spot in the middle.
constexpr const char* kPicture[kDragCursorSize] = {
    "                                ",
    "               ##               ",
    "              #oo#              ",
    "             #oooo#             ",
    "            #oooooo#            ",
    "           #oooooooo#           ",
    "           ####oo####           ",
    "              #oo#              ",
    "              #oo#              ",
    "              #oo#              ",
    "     ##       #oo#       ##     ",
    "    #o#       #oo#       #o#    ",
    "   #oo#       #oo#       #oo#   ",
    "  #ooo#########oo#########ooo#  ",
    " #oooooooooooooooooooooooooooo# ",
    " #oooooooooooooooooooooooooooo# ",
    "  #ooo#########oo#########ooo#  ",
    "   #oo#       #oo#       #oo#   ",
    "    #o#       #oo#       #o#    ",
    "     ##       #oo#       ##     ",
    "              #oo#              ",
    "              #oo#              ",
    "              #oo#              ",
    "           ####oo####           ",
    "           #oooooooo#           ",
    "            #oooooo#            ",
    "             #oooo#             ",
    "              #oo#              ",
    "               ##               ",
    "                                ",
    "                                ",
    "                                ",
};
constexpr uint16_t kHotSpot = 15;
constexpr size_t kMaskBytes = kDragCursorSize * kDragCursorSize / 8;

constexpr std::array<uint8_t, 4 + 2 * kMaskBytes> Bytes() {
  std::array<uint8_t, 4 + 2 * kMaskBytes> out{};
  // The low bytes of the two hot spot words; their high bytes stay 0 from the initialiser.
  out[0] = kHotSpot, out[2] = kHotSpot;
  for (int y = 0; y < kDragCursorSize; ++y)
    for (int x = 0; x < kDragCursorSize; ++x) {
      const char c = kPicture[y][x];
      // For x 15, y 2, a white pixel, the byte is (64 + 15) / 8 = 9 and the bit 0x80 >> 7 = 0x01,
      // so out[4 + 128 + 9] gets its lowest bit. A black pixel sets no bit in either mask.
      const size_t byte = static_cast<size_t>(y * kDragCursorSize + x) / 8;
      const auto bit = static_cast<uint8_t>(0x80u >> (x % 8));
      if (c != '#' && c != 'o') out[4 + byte] |= bit;  // AND: leaves the screen as it is
      if (c == 'o') out[4 + kMaskBytes + byte] |= bit;
    }
  return out;
}
constexpr auto kBytes = Bytes();

// The bytes are the module's own: withdrawn before the module is unmapped.
struct Registration {
  // Found from the address of a function in this module. It is initialised before the
  // constructor's body, which needs it.
  const HMODULE module = ZorModuleOf(reinterpret_cast<const void*>(&DragCursorModule));
  Registration() { ZorAddResource(module, RT_CURSOR, MAKEINTRESOURCE(kDragCursorId), kBytes.data(), kBytes.size()); }
  ~Registration() { ZorRemoveResources(module); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
};

}  // namespace

// The local static is made on the first call and once only, so later calls just return the module.
HINSTANCE DragCursorModule() {
  static Registration registration;
  return registration.module;
}

HCURSOR LoadDragCursor() { return LoadCursor(DragCursorModule(), MAKEINTRESOURCE(kDragCursorId)); }

}  // namespace chart_view
