// Small window helpers of the suite's common library: a window's rectangle
// in screen coordinates, the theme-dependent client edge of a dialog, the
// system colours as a refreshable table, the header control of the suite's
// lists, and exclamation balloons. Owner thread only.
#pragma once
#include <string>

#include "ui/afxcmn.h"

// The window's rectangle in screen coordinates.
class ZOR_PLATFORM_API CWindowRect : public CRect {
 public:
  explicit CWindowRect(const CWnd* wnd);
  explicit CWindowRect(HWND hwnd);
};

// Unthemed (always, here): gives the dialog's edits and lists a client edge
// instead of the flat themed border.
ZOR_PLATFORM_API void AddOrRemoveClientEdge(CWnd* dialog);

// The system colours, read once and again on Refresh.
class ZOR_PLATFORM_API CSysColors {
 public:
  static COLORREF Get(int index);
  static void Refresh();
};

// The header of the suite's list views: flat or button-style columns.
class ZOR_PLATFORM_API CListHeaderCtrl : public CHeaderCtrl {
 public:
  void SetFlat(BOOL flat);
  BOOL IsFlat() const;
};

// An exclamation balloon pointing at a screen point: a top-level tool tip
// window of class "ZorBalloon" showing the text, owned by `parent`, that
// closes on the next click, key or after a while.
class ZOR_PLATFORM_API CBalloonHelp {
 public:
  static void LaunchExclamationError(const std::string& text, POINT screenPoint, CWnd* parent);
  // The text of the balloon showing now on the calling thread (empty: none).
  static std::string ShowingText();
};
