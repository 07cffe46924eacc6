// The common colour and font dialogs in the Win32 shape: modal dialogs of
// the layer (so the window driver answers them in tests, a person on a
// screen). ChooseColor offers the basic colours and red, green and blue
// edits; ChooseFont the faces the layer draws with, a style, a size and the
// effects, with a sample. Each answers TRUE when the user pressed OK, the
// choice then in the structure. On the calling thread.
#pragma once
#include "ui/afxwin.h"

// Colour dialog controls.
constexpr int IDC_COLOR_RED = 706;
constexpr int IDC_COLOR_GREEN = 707;
constexpr int IDC_COLOR_BLUE = 708;
constexpr int IDC_COLOR_SAMPLE = 709;
constexpr int IDC_COLOR_BASIC = 720;  // the first of 16 basic colour swatches
constexpr int kBasicColorCount = 16;
constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_FULLOPEN = 0x0002;

struct CHOOSECOLOR {
  DWORD lStructSize = sizeof(CHOOSECOLOR);
  HWND hwndOwner = nullptr;
  COLORREF rgbResult = 0;
  COLORREF* lpCustColors = nullptr;
  DWORD Flags = 0;
};

// Font dialog controls.
constexpr int IDC_FONT_FACE = 1136;
constexpr int IDC_FONT_STYLE = 1137;
constexpr int IDC_FONT_SIZE = 1138;
constexpr int IDC_FONT_STRIKEOUT = 1040;
constexpr int IDC_FONT_UNDERLINE = 1041;
constexpr int IDC_FONT_SAMPLE = 1092;
constexpr DWORD CF_SCREENFONTS = 0x0001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x0040;
constexpr DWORD CF_EFFECTS = 0x0100;

struct CHOOSEFONT {
  DWORD lStructSize = sizeof(CHOOSEFONT);
  HWND hwndOwner = nullptr;
  LOGFONT* lpLogFont = nullptr;  // in (CF_INITTOLOGFONTSTRUCT) and out; height in pixels at 96 dpi
  int iPointSize = 0;            // out: tenths of a point
  DWORD Flags = 0;
};

extern "C" {
ZOR_PLATFORM_API BOOL ChooseColor(CHOOSECOLOR* choose);
ZOR_PLATFORM_API BOOL ChooseFont(CHOOSEFONT* choose);
}
