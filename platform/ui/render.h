// Internal to zorui: the render pass. Paints a top-level window and its
// visible descendants into an image, each through its own messages
// (WM_NCPAINT, then WM_PAINT, whose BeginPaint sends WM_ERASEBKGND), on the
// window's owner thread.
#pragma once
#include <memory>

#include "ui/dc.h"

namespace zorui {

// On the owner thread: a new image of the window's size with the window
// painted into it (null for no window or an empty one).
std::shared_ptr<ZorImage> RenderOnThisThread(HWND top);

}  // namespace zorui
