// Internal to zorui: where the window layer and the drawing meet. The
// window code calls these on the window's owner thread.
#pragma once
#include "ui/dc.h"

namespace zorui {

// The default handling of the painting messages: WM_PAINT (BeginPaint and
// EndPaint), WM_ERASEBKGND (the class background; dialogs: the button face),
// WM_NCPAINT (frame, edges, caption bar with the window text and close
// glyph) and the screen's repaint and input messages. True when it took
// the message, with its result in *result.
bool DefPaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The thickness of the non-client area the painting draws for a style:
// frame, caption (its height included in top) and edges. The client area
// is the window less these.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool topLevel);

// The font of a dialog template's face and size, kept for the process.
HFONT TemplateFont(const std::string& face, int points);

// The screen follows the window record: after a top-level window was shown,
// hidden, moved, sized or retitled, or its z-order changed. No-op headless.
void ScreenWindowChanged(HWND hwnd);
// A top-level window became the active one: it takes the screen's keyboard.
void ScreenWindowActivated(HWND top);
// Before a window is destroyed (only top-level windows have anything on the
// screen).
void ScreenWindowDestroyed(HWND hwnd);

}  // namespace zorui
