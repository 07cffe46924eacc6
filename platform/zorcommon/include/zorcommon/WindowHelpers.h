// Small window helpers of the suite's common library: a window's rectangle
// in screen coordinates, the theme-dependent client edge of a dialog, the
// system colours as a refreshable table and the header control of the
// suite's lists. Owner thread only.
#pragma once
#include <string>

#include "ui/afxcmn.h"
#include "zorcommon/CBalloonHelp.h"  // its callers found it here first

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
