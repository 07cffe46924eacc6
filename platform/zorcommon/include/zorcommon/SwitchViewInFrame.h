// Replaces the view a framework frame shows by another one of the same
// document: the new view (owned by its window from then on) is made in the
// old one's place, becomes the frame's active view and has its initial
// update; the old view's window is destroyed (the view with it). Owner
// thread of the frame. FALSE, and the new view deleted, when its window
// cannot be made.
#pragma once
#include "mfc/afxview.h"

ZOR_PLATFORM_API BOOL SwitchViewInFrame(CFrameWnd* frame, CView* view);
