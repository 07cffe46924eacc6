/*
 * Resolves an OLE colour by its top byte: 0x80000005 gives GetSysColor(5), while 0x80000100 gives
 * 0.
 */
#include "zorcommon/TranslateColor.h"

#include "ui/wnd.h"

COLORREF TranslateColor(DWORD colour, HPALETTE) {
  const DWORD rgb = colour & 0x00FFFFFFu;
  switch (colour >> 24) {
    case 0x00:
    case 0x01:
    case 0x02: return rgb;
    case 0x80: return (rgb >> 8) == 0 ? GetSysColor(static_cast<int>(rgb & 0xFF)) : 0;
    default: return 0;
  }
}
