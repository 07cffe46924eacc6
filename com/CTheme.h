// CTheme: the visual-styles calls the suite's windows make, usable whether
// or not a visual-styles library exists. This platform has none, so every
// probe answers false, OpenThemeData gives no handle and the windows draw
// their classic look. The two process-wide probes are computed once, under
// their own locks; a CTheme object belongs to its window's thread.
#pragma once
#include <string>

#include "ui/dc.h"

struct HTHEME__;
using HTHEME = HTHEME__*;

class CTheme {
 public:
  CTheme() = default;
  ~CTheme();  // closes the theme data and frees the theme's resources
  CTheme(const CTheme&) = delete;
  CTheme& operator=(const CTheme&) = delete;

  // Whether the visual-styles library can be loaded (tried once).
  static BOOL IsThemingSupported();
  // Whether the common controls are version 6 or later (asked once).
  static BOOL IsComCtl6Plus();
  // Theming supported, common controls 6 or later, and the application
  // themed with an active theme.
  static BOOL IsAppThemed();

  // Opens the theme data of a class list (and the theme's resources); none
  // without theming.
  HTHEME OpenThemeData(HWND hwnd, const wchar_t* classList);
  // Closes an open handle (kept when closing fails) and frees the theme's
  // resources; S_FALSE when nothing was open.
  HRESULT CloseThemeData();
  bool IsThemeOpen() const { return m_hTheme != nullptr; }
  bool IsLuna() const { return m_bLuna; }

  // Forwarded with the open handle; E_HANDLE when none is open.
  HRESULT DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip);
  HRESULT GetThemeColor(int part, int state, int property, COLORREF* colour);
  HRESULT GetThemeSysFont(int fontId, LOGFONT* font);

 private:
  HTHEME m_hTheme = nullptr;
  bool m_bLuna = false;             // the theme file is the Luna style
  HMODULE m_hThemeRes = nullptr;    // the theme file loaded as a resource module
};
