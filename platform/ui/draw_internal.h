// Internal to zorui: what the drawing files share. The pango description
// behind a font, the cairo context behind a device context, and the
// classic-scheme colours as cairo wants them. Any thread, each DC on its own.
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include "ui/dc.h"

namespace zorui {

// The description of `font` (the dialog font's for a null or deleted font);
// owned by the font. Its LOGFONT's underline and strike-out come apart, as
// pango keeps them as layout attributes.
const PangoFontDescription* FontDescription(const CFont* font, bool* underline, bool* strikeOut);

// The cairo context a device context draws with.
cairo_t* DcCairo(CDC* dc);

inline void SetSource(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The bold font of caption bars.
CFont* CaptionFont();

}  // namespace zorui
