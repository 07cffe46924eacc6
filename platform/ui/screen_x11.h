// Internal to zorui: the X11 screen's side of painting and input. Each
// visible top-level window has an X window showing the window's last
// render; invalidation asks the owner thread (by a posted message) to
// render again. X input reaches the owner thread the same way and is posted
// there as the layer's mouse and keyboard messages. Any thread unless said.
#pragma once
#include <string>

#include "ui/cursor.h"
#include "ui/dc.h"

namespace zorui {

// Asks for a repaint of the top-level window of `hwnd` when it is on the screen.
void ScreenInvalidate(HWND hwnd);
// On the owner thread: a repaint that was asked for happens now.
void ScreenUpdate(HWND hwnd);
// The message the owner thread gets to repaint (DefPaintProc takes it), and
// its handler: render the window and show it.
UINT ScreenRepaintMessage();
void ScreenRepaint(HWND top);
// The message that carries X input to the owner thread, and its handler.
UINT ScreenInputMessage();
void ScreenInput(HWND top, WPARAM wParam, LPARAM lParam);
// What one such input is, for a loop that watches input meant for other
// windows (a tracked menu, a drag): its kind, and for pointer input the
// screen point it came at.
enum class ScreenInputKind { Key, Press, Move, Release, Other };
ScreenInputKind ScreenInputKindOf(WPARAM wParam);
POINT ScreenInputPoint(HWND top, LPARAM lParam);

// The cursor the layer set (SetCursor) shows on the X window under the
// pointer, which keeps it until another is set there; null hides the
// pointer. Each X window starts with the arrow.
void ScreenShowCursor(HCURSOR cursor);

// The X clipboard (the CLIPBOARD selection). Offer: the process holds it
// with this text until another program takes it, when `lost` is called (on
// the screen's thread). Fetch: the text another program holds (waits for
// its answer, a bounded time); false when none answers.
bool ScreenClipboardOffer(const std::string& text, void (*lost)());
bool ScreenClipboardFetch(std::string* text);
bool ScreenClipboardOtherOwner();

}  // namespace zorui
