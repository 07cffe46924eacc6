// The controls' pictures in the classic look: 3-D edges in the system
// colours, the control's font, text that always shows.
#include "control_paint.h"

#include <algorithm>

#include "control_state.h"

namespace zorui::controls {
namespace {

COLORREF Sys(int index) { return GetSysColor(index); }

// Null when the window has no font set; callers then keep the font the context already has.
CFont* FontOf(HWND hwnd) {
  auto font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
  return font ? CFont::FromHandle(font) : nullptr;
}

// One WM_PAINT: the paint's device context with the control's font.
class Painter {
 public:
  // Saves the context's state before changing font and background mode, so that the destructor can
  // put back whatever the painting functions select, clip or colour. dc() may be null, and each
  // painter tests it before drawing.
  explicit Painter(HWND hwnd) : m_hwnd(hwnd) {
    m_dc = CDC::FromHandle(BeginPaint(hwnd, &m_ps));
    GetClientRect(hwnd, &client);
    if (m_dc) {
      m_saved = m_dc->SaveDC();
      if (CFont* font = FontOf(hwnd)) m_dc->SelectObject(font);
      m_dc->SetBkMode(TRANSPARENT);
    }
  }
  // The state is restored while the context is still valid, before EndPaint gives it up. EndPaint
  // runs even without a context, since BeginPaint was called either way.
  ~Painter() {
    if (m_dc) m_dc->RestoreDC(m_saved);
    EndPaint(m_hwnd, &m_ps);
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  CDC* dc() const { return m_dc; }
  CRect client;

 private:
  HWND m_hwnd;
  PAINTSTRUCT m_ps{};
  CDC* m_dc = nullptr;
  int m_saved = 0;
};

// A measuring context with the control's font (no paint in progress needed).
class Measurer {
 public:
  // The one-pixel image exists just to carry a context; nothing is drawn on it. A null hwnd
  // measures with the context's own font, and dc() is null if the context could not be made.
  explicit Measurer(HWND hwnd) : m_dc(CDC::ForImage(ZorImage::Blank(1, 1))) {
    if (!m_dc) return;
    if (CFont* font = hwnd ? FontOf(hwnd) : nullptr) m_dc->SelectObject(font);
  }
  CDC* dc() const { return m_dc.get(); }

 private:
  std::unique_ptr<CDC> m_dc;
};

// The rectangle is taken by value because DrawText gets a pointer to it and may change it; the
// caller's stays as it was.
void Text(CDC* dc, const std::string& text, CRect r, UINT format, COLORREF colour) {
  dc->SetTextColor(colour);
  dc->DrawText(text, &r, format);
}

COLORREF TextColour(HWND hwnd, int enabledColour = COLOR_WINDOWTEXT) {
  return IsWindowEnabled(hwnd) ? Sys(enabledColour) : Sys(COLOR_GRAYTEXT);
}

// A filled circle of `radius` around cx, cy, one pixel row at a time.
void Disc(CDC* dc, int cx, int cy, int radius, COLORREF colour) {
  // For each row, half grows to the largest width still within the circle. Radius 2 gives rows of
  // 1, 3, 5, 3 and 1 pixels.
  for (int dy = -radius; dy <= radius; ++dy) {
    int half = 0;
    while ((half + 1) * (half + 1) + dy * dy <= radius * radius) ++half;
    dc->FillSolidRect(cx - half, cy + dy, 2 * half + 1, 1, colour);
  }
}

}  // namespace

// Draws two one-pixel rings and leaves r as the interior, two pixels smaller on each side. Callers
// go on to fill or lay out in the shrunken r.
void SunkenEdge(CDC* dc, CRect& r) {
  dc->Draw3dRect(r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
  r.DeflateRect(1, 1);
  dc->Draw3dRect(r, Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT));
  r.DeflateRect(1, 1);
}

// Shrinks r just as SunkenEdge does, so callers that still need the full rectangle pass a copy.
void RaisedEdge(CDC* dc, CRect& r) {
  dc->Draw3dRect(r, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_3DDKSHADOW));
  r.DeflateRect(1, 1);
  dc->Draw3dRect(r, Sys(COLOR_3DLIGHT), Sys(COLOR_BTNSHADOW));
  r.DeflateRect(1, 1);
}

void ArrowGlyph(CDC* dc, const CRect& r, bool up, COLORREF colour) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2 - 1;
  // The rows span 7, 5, 3 and 1 pixels, each one shorter at both ends. Pointing down, the widest
  // is on top; pointing up, y runs the other way and the widest is at the bottom.
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy + 3 - i : cy + i;
    dc->MoveTo(cx - 3 + i, y);
    dc->LineTo(cx + 4 - i, y, colour);
  }
}

void PaintFocusMark(CDC* dc, const RECT& rect, COLORREF ink) {
  const CRect r(rect);
  // In a rectangle one pixel wide or high the opposite edges would be the same pixels.
  if (r.Width() < 2 || r.Height() < 2) return;
  // The pixels of the edge whose coordinates add up to an even number.
  for (LONG x = r.left; x < r.right; ++x)
    for (LONG y : {r.top, r.bottom - 1})
      if (((x + y) & 1) == 0) dc->FillSolidRect(x, y, 1, 1, ink);
  // The corners belong to the loop above, so the sides start one row in and stop one row short.
  // Testing x + y keeps the dots alternating round the corners.
  for (LONG y = r.top + 1; y < r.bottom - 1; ++y)
    for (LONG x : {r.left, r.right - 1})
      if (((x + y) & 1) == 0) dc->FillSolidRect(x, y, 1, 1, ink);
}

int TextWidth(HWND hwnd, const std::string& text) {
  Measurer m(hwnd);
  return m.dc() ? static_cast<int>(m.dc()->GetTextExtent(text).cx) : 0;
}

int ListItemHeight(HWND hwnd) {
  Measurer m(hwnd);
  // "Xg" has a capital and a descender, so the height does not depend on the items' own text. Two
  // pixels are added between lines: a 14-pixel font gives 16, which is also the answer without a
  // context.
  return m.dc() ? static_cast<int>(m.dc()->GetTextExtent("Xg").cy) + 2 : 16;
}

void PaintStatic(HWND hwnd, const ZorImage* image) {
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc) return;
  const DWORD style = StyleOf(hwnd);
  const DWORD type = style & SS_TYPEMASK;
  CRect r = p.client;
  // The background is filled first for every type, so a picture control without an image still
  // shows a clean face.
  dc->FillSolidRect(r, Sys(COLOR_BTNFACE));
  if (style & SS_SUNKEN) {
    dc->Draw3dRect(r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
    r.DeflateRect(1, 1);
  }
  switch (type) {
    case SS_ICON:
    case SS_BITMAP: {
      if (!image) return;
      const SIZE size = image->Size();
      CRect at(r.left, r.top, r.left + size.cx, r.top + size.cy);
      // Centres within what the sunken edge left over: an image 32 wide in an area of 100 moves
      // right by 34. One larger than the area gets a negative offset and overhangs evenly.
      if (style & SS_CENTERIMAGE) at.OffsetRect((r.Width() - size.cx) / 2, (r.Height() - size.cy) / 2);
      dc->DrawImage(*image, at);
      return;
    }
    case SS_BLACKFRAME: dc->FrameRect(r, RGB(0, 0, 0)); return;
    case SS_OWNERDRAW: {
      // The parent is given the whole client area, including any sunken edge drawn above, and
      // draws into this paint's context, so the message must be sent while p is alive.
      DRAWITEMSTRUCT di{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, 0, hwnd,
                        dc->GetSafeHdc(), p.client, 0};
      SendMessage(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(&di));
      return;
    }
    default: break;
  }
  UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  // Vertical centring works for a single line only, so SS_CENTERIMAGE text does not wrap; other
  // text breaks at words.
  format |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  Text(dc, RecordText(hwnd), r, format, TextColour(hwnd));
}

// The pressed, checked, focused and default states come from look, while the type, the text and
// whether the button is enabled are read from the window.
void PaintButton(HWND hwnd, const ButtonLook& look) {
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc) return;
  const DWORD type = StyleOf(hwnd) & BS_TYPEMASK;
  const std::string text = RecordText(hwnd);
  CRect r = p.client;
  switch (type) {
    case BS_GROUPBOX: {
      // Only the frame and the label: the controls inside show through.
      const CSize extent = dc->GetTextExtent(text.empty() ? "X" : text);
      // The frame starts halfway down the label, so its top line runs through the middle of the
      // text: a label 16 high puts it 8 pixels down.
      CRect frame(r.left, r.top + extent.cy / 2, r.right, r.bottom);
      dc->Draw3dRect(frame, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
      // The second ring has its colours swapped, which makes the two read as an etched groove.
      frame.DeflateRect(1, 1);
      dc->Draw3dRect(frame, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
      if (!text.empty()) {
        CRect label(r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + extent.cy);
        // Wipes the frame's line behind the label, so this must come after the frame and before
        // the text.
        dc->FillSolidRect(label, Sys(COLOR_BTNFACE));
        Text(dc, text, CRect(label.left + 2, label.top, label.right, label.bottom), DT_LEFT | DT_SINGLELINE,
             TextColour(hwnd));
      }
      return;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      dc->FillSolidRect(r, Sys(COLOR_BTNFACE));
      const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
      // The mark is 13 pixels square and centred in height: in a button 20 high it starts 3 pixels
      // down.
      const int box = 13, top = r.top + (r.Height() - box) / 2;
      // The well turns to the face colour while the button is held or disabled, which is the
      // pressed look of these kinds.
      const COLORREF well = IsWindowEnabled(hwnd) && !look.pushed ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE);
      CRect mark(r.left, top, r.left + box, top + box);
      if (radio) {
        const int cx = mark.left + box / 2, cy = mark.top + box / 2;
        // Radius 6 spans 13 pixels and just fills the mark. The smaller disc on top leaves a thin
        // ring as the border.
        Disc(dc, cx, cy, 6, Sys(COLOR_BTNSHADOW));
        Disc(dc, cx, cy, 5, well);
        if (look.check == BST_CHECKED) Disc(dc, cx, cy, 2, TextColour(hwnd));
      } else {
        // Shrinks mark from 13 to 9 pixels a side; the tick's coordinates below count from this
        // inner corner, with column 8 the last one inside.
        SunkenEdge(dc, mark);
        dc->FillSolidRect(mark, well);
      }
      if (look.check == BST_CHECKED && !radio) {
        const COLORREF ink = TextColour(hwnd);
        {
          // A tick: down-right then up-right, three pixels thick.
          for (int t = 0; t < 3; ++t) {
            dc->MoveTo(mark.left + 1, mark.top + 3 + t);
            dc->LineTo(mark.left + 3, mark.top + 5 + t, ink);
            dc->LineTo(mark.left + 8, mark.top + t, ink);
          }
        }
      }
      const CRect label(r.left + box + 4, r.top, r.right, r.bottom);
      Text(dc, text, label, DT_LEFT | DT_SINGLELINE | DT_VCENTER, TextColour(hwnd));
      if (look.focused) {
        // Round the label, as far as it reaches.
        CRect extent(0, 0, 0, 0);
        // Measures without drawing. An empty label is measured as a space, so that the focus mark
        // still gets a line's height.
        dc->DrawText(text.empty() ? " " : text, &extent, DT_CALCRECT | DT_SINGLELINE);
        const LONG top = label.top + (label.Height() - extent.Height()) / 2;
        // The mark stands slightly outside the text but is held within the button, even when the
        // label is longer than the space.
        PaintFocusMark(dc, CRect(label.left - 2, std::max(r.top, top - 1), std::min(r.right, label.left + extent.Width() + 2),
                                 std::min(r.bottom, top + extent.Height() + 1)));
      }
      return;
    }
    case BS_OWNERDRAW: {
      UINT state = (look.pushed ? ODS_SELECTED : 0) | (look.focused ? ODS_FOCUS : 0) |
                   (look.isDefault ? ODS_DEFAULT : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
      // The state flags tell the parent how to draw: several can be set together, as for a focused
      // default button being pressed.
      DRAWITEMSTRUCT di{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, state, hwnd,
                        dc->GetSafeHdc(), p.client, 0};
      HWND parent = GetParent(hwnd);
      // A nonzero answer means the parent has drawn the button, and nothing may be painted over
      // it. Without a parent, or on zero, the flat face below is drawn.
      if (parent && SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                                reinterpret_cast<LPARAM>(&di)))
        return;
      // Nobody drew it: the suite's flat face. (Not lit under the mouse: with no
      // leave tracking the light would stay on after the mouse has gone.)
      dc->FillSolidRect(r, look.pushed ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_BTNFACE));
      dc->FrameRect(r, look.isDefault ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_BTNSHADOW));
      // A default button gets a second dark ring inside the first. This shrinks r, so the text and
      // focus mark below use p.client and stay in place.
      if (look.isDefault) {
        r.DeflateRect(1, 1);
        dc->FrameRect(r, Sys(COLOR_3DDKSHADOW));
      }
      Text(dc, text, p.client, DT_CENTER | DT_VCENTER | DT_SINGLELINE, TextColour(hwnd, COLOR_BTNTEXT));
      if (look.focused) {
        CRect mark = p.client;
        mark.DeflateRect(3, 3);
        PaintFocusMark(dc, mark);
      }
      return;
    }
    // Takes plain and default push buttons, and whatever other type has no case above.
    default: {
      dc->FillSolidRect(r, Sys(COLOR_BTNFACE));
      // The default frame takes the outermost pixel, so r shrinks and the raised or pressed edge
      // is drawn inside it.
      if (look.isDefault) {
        dc->FrameRect(r, Sys(COLOR_3DDKSHADOW));
        r.DeflateRect(1, 1);
      }
      if (look.pushed) {
        dc->FrameRect(r, Sys(COLOR_BTNSHADOW));
      } else {
        CRect edge = r;
        RaisedEdge(dc, edge);
      }
      CRect label = p.client;
      // The label moves one pixel right and down with the press; the focus mark stays where it is.
      if (look.pushed) label.OffsetRect(1, 1);
      Text(dc, text, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, TextColour(hwnd, COLOR_BTNTEXT));
      if (look.focused) {
        CRect mark = p.client;
        mark.DeflateRect(4, 4);
        PaintFocusMark(dc, mark);
      }
      return;
    }
  }
}

// Gives the byte offset whose left edge lies nearest to x. With two letters 8 wide the edges are
// at 2, 10 and 18, so x = 7 gives offset 1. The loop includes the end of the text, so an x far to
// the right gives its length.
int EditHitTest(HWND hwnd, const std::string& shown, int x) {
  Measurer m(hwnd);
  if (!m.dc()) return 0;
  int best = 0, bestDistance = 1 << 30;
  for (size_t i = 0; i <= shown.size(); ++i) {
    // Skips UTF-8 continuation bytes, so the caret never lands inside a character: for "aé", three
    // bytes long, offsets 0, 1 and 3 are tried.
    if (i < shown.size() && (static_cast<unsigned char>(shown[i]) & 0xC0) == 0x80) continue;
    // The 2 is the left margin PaintEdit leaves; the two must change together.
    const int w = static_cast<int>(m.dc()->GetTextExtent(shown.substr(0, i)).cx) + 2;
    if (std::abs(w - x) < bestDistance) {
      bestDistance = std::abs(w - x);
      best = static_cast<int>(i);
    }
  }
  return best;
}

// selStart and selEnd are byte offsets into shown, and selEnd is where the caret stands. A
// selection made backwards has selStart the larger, hence the min and max below.
void PaintEdit(HWND hwnd, const EditLook& look) {
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc) return;
  const DWORD style = StyleOf(hwnd);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  const bool editable = enabled && !(style & ES_READONLY);
  // A read-only edit has the grey background of a disabled one but keeps the normal ink; only
  // disabling greys the text.
  dc->FillSolidRect(p.client, editable ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
  CRect r = p.client;
  r.DeflateRect(2, 1);
  const COLORREF ink = enabled ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT);
  // Wrapped text is drawn here in one go. The steps below place the selection and caret by widths
  // along a single line, so they do not apply to it.
  if (style & ES_MULTILINE) {
    const UINT align = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
    Text(dc, look.shown, r, align | DT_WORDBREAK | DT_NOPREFIX, ink);
    return;
  }
  const auto width = [&](int bytes) {
    return static_cast<int>(dc->GetTextExtent(look.shown.substr(0, static_cast<size_t>(bytes))).cx);
  };
  const int full = width(static_cast<int>(look.shown.size()));
  int x = r.left;
  if (style & ES_CENTER) x = r.left + (r.Width() - full) / 2;
  if (style & ES_RIGHT) x = r.right - full;
  // Keep the caret in view: the text slides left once the caret would pass the edge.
  const int caret = width(look.selEnd);
  // With the right edge at 98, x = 2 and the caret 120 pixels into the text, x becomes 97 - 120 =
  // -23 and the caret lands at 97. This comes after the alignment, which it overrides.
  if (x + caret > r.right - 1) x = r.right - 1 - caret;
  const CSize line = dc->GetTextExtent("Xg");
  const int top = r.top + (r.Height() - static_cast<int>(line.cy)) / 2;
  if (look.focused && look.selStart != look.selEnd) {
    const int a = std::min(look.selStart, look.selEnd), b = std::max(look.selStart, look.selEnd);
    // The highlight goes down before the text, which is drawn with a transparent background.
    dc->FillSolidRect(CRect(x + width(a), top, x + width(b), top + line.cy), Sys(COLOR_HIGHLIGHT));
  }
  // The text is clipped to its margins; the caret, a pixel before the first
  // character when it stands at the start, is not.
  const int unclipped = dc->SaveDC();
  dc->ClipTo(r);
  Text(dc, look.shown, CRect(x, top, x + full + 1, top + line.cy), DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, ink);
  if (look.focused && look.selStart != look.selEnd) {
    const int a = std::min(look.selStart, look.selEnd), b = std::max(look.selStart, look.selEnd);
    const std::string selected = look.shown.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
    // Draws the selected part a second time over the first, in the highlight's ink, starting at
    // the same width as before so the letters coincide.
    Text(dc, selected, CRect(x + width(a), top, x + width(b) + 1, top + line.cy),
         DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, Sys(COLOR_HIGHLIGHTTEXT));
  }
  // Lifts the clip before the caret is drawn, since at offset 0 the caret stands one pixel left of
  // r.
  dc->RestoreDC(unclipped);
  if (look.focused && look.selStart == look.selEnd) {
    // Just before the character at the caret, clear of its first pixel.
    const int at = std::max(static_cast<int>(r.left) - 1, x + caret - 1);
    dc->MoveTo(at, top);
    dc->LineTo(at, top + line.cy, ink);
  }
}

void PaintComboBox(HWND hwnd, const std::string& selected, bool focused) {
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc) return;
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  CRect r = p.client;
  // r becomes the interior of the edge; the drop button and the text field are both laid out
  // inside it.
  SunkenEdge(dc, r);
  dc->FillSolidRect(r, enabled ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
  CRect button(r.right - 16, r.top, r.right, r.bottom);
  dc->FillSolidRect(button, Sys(COLOR_BTNFACE));
  // RaisedEdge shrinks its argument, so it gets a copy and the arrow is centred on the whole
  // button.
  CRect edge = button;
  RaisedEdge(dc, edge);
  ArrowGlyph(dc, button, false, enabled ? Sys(COLOR_BTNTEXT) : Sys(COLOR_GRAYTEXT));
  CRect field(r.left + 1, r.top + 1, button.left - 1, r.bottom - 1);
  COLORREF ink = enabled ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT);
  // The focused field is shown like a selected list row, but a disabled box keeps its grey text.
  if (focused && enabled) {
    dc->FillSolidRect(field, Sys(COLOR_HIGHLIGHT));
    ink = Sys(COLOR_HIGHLIGHTTEXT);
  }
  Text(dc, selected, CRect(field.left + 2, field.top, field.right, field.bottom),
       DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, ink);
}

void PaintListBox(HWND hwnd, const ListLook& look) {
  // The height comes from a separate measuring context, so it can be had before the paint begins.
  // It is kept at 1 or more so that each row moves y on.
  const int h = std::max(1, ListItemHeight(hwnd));
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc || !look.texts) return;
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  dc->FillSolidRect(p.client, Sys(COLOR_WINDOW));
  const int n = static_cast<int>(look.texts->size());
  CRect area = p.client;
  // An empty bar rectangle means there is no scroll bar; otherwise the rows end where the bar
  // begins.
  if (!look.bar.bar.IsRectEmpty()) {
    area.right = look.bar.bar.left;
    PaintScrollBar(dc, look.bar, enabled);
  }
  // Starts at the first visible item and goes on until y passes the bottom, so the last row may
  // show in part.
  for (int i = look.top, y = area.top; i < n && y < area.bottom; ++i, y += h) {
    CRect line(area.left, y, area.right, y + h);
    COLORREF ink = enabled ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT);
    // When marked is given it decides alone which rows are highlighted, and it needs an entry for
    // each text. Without it, the single selection does.
    if (look.marked ? (*look.marked)[static_cast<size_t>(i)] : i == look.selection) {
      dc->FillSolidRect(line, Sys(COLOR_HIGHLIGHT));
      ink = Sys(COLOR_HIGHLIGHTTEXT);
    }
    Text(dc, (*look.texts)[static_cast<size_t>(i)], CRect(line.left + 2, line.top, line.right, line.bottom),
         DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, ink);
    // With no selection, -1, the focus mark goes on the first row, so the focus can still be seen.
    if (look.focused && i == std::max(0, look.selection)) PaintFocusMark(dc, line, ink);
  }
}

void PaintProgress(HWND hwnd, int lower, int upper, int pos) {
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc) return;
  CRect r = p.client;
  dc->FillSolidRect(r, Sys(COLOR_BTNFACE));
  dc->Draw3dRect(r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
  r.DeflateRect(1, 1);
  // Widened before subtracting, because the range between two ints may not fit in an int.
  const long long span = static_cast<long long>(upper) - lower;
  // An empty or reversed range shows just the empty trough, and the division below never sees
  // zero.
  if (span <= 0) return;
  // Multiplies before dividing to keep the fraction: 200 pixels with pos 20 of 0 to 50 fills 80.
  // pos is expected to lie within the range, as nothing here limits it.
  const long long done = static_cast<long long>(r.Width()) * (pos - lower) / span;
  dc->FillSolidRect(CRect(r.left, r.top, r.left + static_cast<LONG>(done), r.bottom), Sys(COLOR_HIGHLIGHT));
}

void PaintHeader(HWND hwnd, const std::vector<HeaderColumn>& columns, bool buttons) {
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc) return;
  dc->FillSolidRect(p.client, Sys(COLOR_BTNFACE));
  int x = 0;
  for (const HeaderColumn& c : columns) {
    // Each cell begins where the last one ended, so the widths alone decide the layout.
    CRect cell(x, 0, x + c.width, p.client.bottom);
    x += c.width;
    if (buttons) {
      CRect edge = cell;
      RaisedEdge(dc, edge);
    } else {
      // Without buttons a thin line at the cell's right edge divides the columns, kept two pixels
      // clear of top and bottom.
      dc->MoveTo(cell.right - 1, cell.top + 2);
      dc->LineTo(cell.right - 1, cell.bottom - 2, Sys(COLOR_BTNSHADOW));
    }
    const UINT align = c.fmt == LVCFMT_RIGHT ? DT_RIGHT : c.fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    // The margin of 6 is the one PaintListView gives its cells, so titles line up with the text
    // under them.
    Text(dc, c.text, CRect(cell.left + 6, cell.top, cell.right - 6, cell.bottom),
         align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, Sys(COLOR_BTNTEXT));
  }
  if (!buttons) {
    dc->MoveTo(0, p.client.bottom - 1);
    dc->LineTo(p.client.right, p.client.bottom - 1, Sys(COLOR_BTNSHADOW));
  }
}

void PaintListView(HWND hwnd, const ListViewLook& look) {
  const int h = std::max(1, ListItemHeight(hwnd));
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc || !look.columns || !look.rows) return;
  dc->FillSolidRect(p.client, Sys(COLOR_WINDOW));
  CRect area = p.client;
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  if (!look.bar.bar.IsRectEmpty()) {
    area.right = look.bar.bar.left;
    PaintScrollBar(dc, look.bar, enabled);
  }
  if (!look.side.bar.IsRectEmpty()) {
    // The rows stop above the horizontal bar, as they stop left of the vertical one.
    area.bottom = look.side.bar.top;
    PaintScrollBar(dc, look.side, enabled);
    // The corner between the two bars.
    if (!look.bar.bar.IsRectEmpty())
      dc->FillSolidRect(CRect(area.right, area.bottom, p.client.right, p.client.bottom), Sys(COLOR_BTNFACE));
  }
  // Cells may start left of the area or run past it when scrolled sideways. The bars are painted
  // before this, as the clip would cut them off; Painter's destructor lifts it.
  dc->ClipTo(area);
  const int n = static_cast<int>(look.rows->size());
  for (int i = look.top, y = look.headerHeight; i < n && y < area.bottom; ++i, y += h) {
    const auto& cells = (*look.rows)[static_cast<size_t>(i)];
    const bool selected = look.selected && (*look.selected)[static_cast<size_t>(i)];
    // Scrolling sideways shifts every cell: with left = 30 a first column 100 wide runs from -30
    // to 70.
    int x = -look.left;
    for (size_t c = 0; c < look.columns->size(); ++c) {
      const HeaderColumn& column = (*look.columns)[c];
      CRect cell(x, y, x + column.width, y + h);
      x += column.width;
      COLORREF ink = Sys(COLOR_WINDOWTEXT);
      // Without fullRow only the first column shows the selection, and the other cells keep the
      // normal ink.
      if (selected && (look.fullRow || c == 0)) {
        dc->FillSolidRect(cell, Sys(COLOR_HIGHLIGHT));
        ink = Sys(COLOR_HIGHLIGHTTEXT);
      }
      int indent = 6;
      if (c == 0 && look.checked) {
        // The check box: a sunken square, ticked when checked.
        CRect box(cell.left + 2, cell.top + (h - 13) / 2, cell.left + 15, cell.top + (h - 13) / 2 + 13);
        dc->FillSolidRect(box, Sys(COLOR_WINDOW));
        dc->FrameRect(box, Sys(COLOR_BTNSHADOW));
        if ((*look.checked)[static_cast<size_t>(i)]) {
          for (int k = 0; k < 7; ++k) {
            // The tick's columns are centred on rows 6, 7, 8, 7, 6, 5 and 4 of the box: down for
            // three, then up for four.
            const int yy = box.top + (k < 3 ? 6 + k : 8 - (k - 2)) ;
            dc->FillSolidRect(box.left + 3 + k, yy - 1, 1, 3, Sys(COLOR_WINDOWTEXT));
          }
        }
        // Moves the first column's text clear of the box, checked or not, so the rows stay
        // aligned.
        indent = kListCheckWidth + 4;
      }
      // A row may hold fewer texts than there are columns; the rest of its cells stay blank but
      // still show the highlight.
      if (c < cells.size()) {
        const UINT align = column.fmt == LVCFMT_RIGHT ? DT_RIGHT : column.fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        Text(dc, cells[c], CRect(cell.left + indent, cell.top, cell.right - 6, cell.bottom),
             align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, ink);
      }
    }
    if (look.focused && i == std::max(0, look.caret)) {
      // After the loop x is the right end of the last column, already shifted by left. A full-row
      // mark ends there or at the area's edge, whichever comes first; otherwise it goes round the
      // first column.
      const LONG right = look.fullRow ? std::min<LONG>(x, area.right)
                                      : (look.columns->empty() ? 0 : look.columns->front().width) - look.left;
      PaintFocusMark(dc, CRect(area.left - look.left, y, right, y + h),
                     selected ? Sys(COLOR_HIGHLIGHTTEXT) : Sys(COLOR_WINDOWTEXT));
    }
  }
}

SIZE TipSize(HWND hwnd, const std::string& text) {
  Measurer m(hwnd);
  if (!m.dc()) return SIZE{0, 0};
  CRect r(0, 0, 0, 0);
  m.dc()->DrawText(text, &r, DT_CALCRECT | DT_NOPREFIX);
  // The added 10 and 6 are twice the margins of 5 and 3 that PaintTip takes off again: text of 100
  // by 14 needs a tip of 110 by 20. Change them together, or the text is cut.
  return SIZE{r.Width() + 10, r.Height() + 6};
}

void PaintTip(HWND hwnd, bool balloon) {
  Painter p(hwnd);
  CDC* dc = p.dc();
  if (!dc) return;
  dc->FillSolidRect(p.client, Sys(COLOR_INFOBK));
  dc->FrameRect(p.client, balloon ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_WINDOWFRAME));
  CRect r = p.client;
  r.DeflateRect(5, 3);
  // Uses DT_NOPREFIX as TipSize does, so an ampersand is shown and takes the width that was
  // measured for it.
  Text(dc, RecordText(hwnd), r, DT_LEFT | DT_NOPREFIX, Sys(COLOR_INFOTEXT));
}

}  // namespace zorui::controls
