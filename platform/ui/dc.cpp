// CDC on cairo: the GDI state (text and background colours, background mode,
// selected font, current position, origin) kept beside a cairo context, with
// SaveDC/RestoreDC saving both. Text is laid out by pango in the selected
// font.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>
#include <unistd.h>
#include <utility>
#include <vector>

#include "dc_impl.h"
#include "draw_internal.h"
#include "ui/dc_cairo.h"
#include "image_surface.h"

namespace zorui {
namespace {

// Draws text, lines, fills, images and classic button frames for a CDC by changing its Impl state
// and issuing calls on the cairo context held beside it. The constructor starts on a one-pixel
// surface and enters the object in a process-wide set, which FromHandle consults before it accepts
// a handle. SaveDC and RestoreDC push and pop both stacks together, so the two must stay equally
// deep. Text goes through a TextUse, which holds one process-wide lock and tells whether text is
// still open, then through MakeLayout. Origin and viewport are stored apart and reach cairo as
// their sum.
std::mutex& LiveLock() {
  static auto* m = new std::mutex;
  return *m;
}
// Holds the address of each living CDC; read and changed under LiveLock. Like the lock, it is
// allocated once and not freed, so a CDC destroyed late in the process's exit can still remove
// itself.
std::set<const CDC*>& Live() {
  static auto* s = new std::set<const CDC*>;
  return *s;
}

// One font map for the process, kept by a global so that what it caches
// stays reachable; pango's font maps are not thread-safe, so every use of
// text holds a TextUse.
PangoFontMap* TextFontMap() {
  static PangoFontMap* map = pango_cairo_font_map_new();
  return map;
}

// The text lock and whether text may still be laid out. harfbuzz frees the
// data it shares between layouts (its languages, shapers and font
// functions) in exit handlers that it registers as it first lays text out,
// and other threads may still draw while the process exits: text closes,
// after the layout under way, before those handlers run.
struct TextState {
  // A plain mutex, not a recursive one: code that holds a TextUse must not create a second one or
  // call DrawText, TextOut or GetTextExtent, or it blocks on itself.
  std::mutex lock;
  bool closed = false;           // under lock
  bool closeRegistered = false;  // under lock
};

TextState& Text() {
  static auto* state = new TextState;  // outlives the exit handlers
  return *state;
}

// Waits for the lock, so a layout in progress on another thread finishes first. Running it twice,
// from the thread-local object and from atexit, does no harm: the flag is just set again.
void CloseText() {
  std::lock_guard<std::mutex> guard(Text().lock);
  Text().closed = true;
}

// The thread-local objects of the thread that ends the process go before
// every exit handler: this one closes text when the program's main thread,
// which loaded the layer, exits (or returns from main).
struct CloseTextWithMainThread {
  ~CloseTextWithMainThread() { CloseText(); }
};

__attribute__((constructor)) void ArmCloseText() {
  // The thread id equals the process id only on the main thread. If another thread loads the
  // layer, nothing is armed here and the atexit handler does the closing.
  if (::gettid() != ::getpid()) return;
  // Reaching this declaration constructs the object for the current thread and registers its
  // destructor; the object is otherwise unused.
  static thread_local CloseTextWithMainThread closer;
}

// Every use of text holds one for its whole layout and drawing; once text
// is closed it may not lay out anything (Open() false). The first use also
// closes text at the process's exit, before what the text libraries
// registered so far, for a process that another thread ends.
class TextUse {
 public:
  TextUse() : m_guard(Text().lock) {}
  // The body runs before m_guard is destroyed, so both flags are still read and written under the
  // lock.
  ~TextUse() {
    if (Text().closeRegistered || Text().closed) return;
    Text().closeRegistered = true;
    // Exit handlers run in reverse order of registration. Registering after the first layout, not
    // before it, makes CloseText run ahead of the handlers which that layout registered.
    std::atexit(CloseText);
  }
  TextUse(const TextUse&) = delete;
  TextUse& operator=(const TextUse&) = delete;
  bool Open() const { return !Text().closed; }

 private:
  std::lock_guard<std::mutex> m_guard;
};

// "&x" underlines x, "&&" is one "&". Answers the text without the marks and
// the byte index of the underlined character (-1: none).
std::string StripPrefix(const std::string& text, int* underlined) {
  // For example "A&&B &C" gives "A&B C" with underlined 4, an index into the stripped text. With
  // several marks the last one wins, and a lone "&" at the very end is kept as text.
  std::string out;
  *underlined = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&') *underlined = static_cast<int>(out.size());
    }
    out += text[i];
  }
  return out;
}

// Takes the length from the lead byte, for example 0xC3 gives 2 and 0xE2 gives 3, and cuts it at
// the end of the string when the character is incomplete. `at` must lie inside the string.
size_t Utf8Length(const std::string& s, size_t at) {
  const unsigned char c = static_cast<unsigned char>(s[at]);
  size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, s.size() - at);
}

// The caller must hold an open TextUse, because the shared font map is used here, and must unref
// the layout it gets. Pass -1 as `underlined` when no character is marked.
PangoLayout* MakeLayout(cairo_t* cr, const CFont& font, const std::string& text, int underlined) {
  PangoContext* context = pango_font_map_create_context(TextFontMap());
  pango_cairo_update_context(cr, context);
  PangoLayout* layout = pango_layout_new(context);
  // The layout keeps its own reference to the context, so this one can go at once.
  g_object_unref(context);
  bool underline = false, strike = false;
  pango_layout_set_font_description(layout, FontDescription(&font, &underline, &strike));
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  PangoAttrList* attrs = pango_attr_list_new();
  if (underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (strike) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  if (underlined >= 0 && static_cast<size_t>(underlined) < text.size()) {
    PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    // Pango ranges are byte offsets with an exclusive end, so the whole UTF-8 character has to be
    // covered, not just its first byte.
    a->start_index = static_cast<guint>(underlined);
    a->end_index = static_cast<guint>(underlined + Utf8Length(text, underlined));
    pango_attr_list_insert(attrs, a);
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  return layout;
}

// Resets the matrix before translating, so the origin is absolute. Without the reset, repeated
// calls would add up their offsets.
void ApplyOrigin(cairo_t* cr, POINT origin) {
  cairo_identity_matrix(cr);
  cairo_translate(cr, origin.x, origin.y);
}

}  // namespace

cairo_t* DcCairo(CDC* dc) { return DcAccess::Of(dc).cr; }

}  // namespace zorui

// The context stays owned by the CDC. The pointer goes stale when the CDC is destroyed or
// retargeted to another image, so don't keep it across those.
cairo_t* ZorDcCairo(CDC* dc) { return dc ? zorui::DcCairo(dc) : nullptr; }

using zorui::SetSource;

CDC::CDC() : m_impl(std::make_unique<Impl>()) {
  m_impl->state.font = *ZorDialogFont();
  // Until it is given a target, a context measures and draws into a pixel of its own.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  m_impl->cr = cairo_create(scratch);
  // The cairo context holds its own reference to the surface; this drops only the creator's.
  cairo_surface_destroy(scratch);
  std::lock_guard<std::mutex> guard(zorui::LiveLock());
  zorui::Live().insert(this);
}

CDC::~CDC() {
  {
    std::lock_guard<std::mutex> guard(zorui::LiveLock());
    // Leaves the set before anything is torn down, so FromHandle stops answering this object
    // first.
    zorui::Live().erase(this);
  }
  cairo_destroy(m_impl->cr);
}

// Answers null for a null image or one without a surface. The CDC shares ownership of the image,
// which keeps it alive while drawn into and lets BitBlt and GetPixel reach it. The scratch context
// made by the constructor is replaced; the default font and colours stay.
std::unique_ptr<CDC> CDC::ForImage(std::shared_ptr<ZorImage> image) {
  cairo_surface_t* surface = image ? zorui::SurfaceOf(*image) : nullptr;
  if (surface == nullptr) return nullptr;
  auto dc = std::make_unique<CDC>();
  dc->m_impl->image = std::move(image);
  cairo_destroy(dc->m_impl->cr);
  dc->m_impl->cr = cairo_create(surface);
  return dc;
}

// The handle is the object's address. It is only compared with the set, not dereferenced, so a
// null or outdated handle gives nullptr. The lock covers the lookup alone; the caller has to keep
// the CDC alive while using the answer.
CDC* CDC::FromHandle(HDC dc) {
  auto* p = reinterpret_cast<CDC*>(dc);
  std::lock_guard<std::mutex> guard(zorui::LiveLock());
  return zorui::Live().count(p) ? p : nullptr;
}

HDC CDC::GetSafeHdc() const { return reinterpret_cast<HDC>(const_cast<CDC*>(this)); }

// Answers the new depth, counted from 1, which RestoreDC takes to come back to exactly this state.
int CDC::SaveDC() {
  cairo_save(m_impl->cr);
  m_impl->saved.push_back(m_impl->state);
  return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
  const int depth = static_cast<int>(m_impl->saved.size());
  // With three saved states, -1 becomes 3 and pops one, -2 becomes 2 and pops two, and 1 pops all
  // three. Zero or a level beyond the depth fails and changes nothing.
  const int target = saved < 0 ? depth + saved + 1 : saved;  // -1: the last saved state
  if (target < 1 || target > depth) return FALSE;
  // Pops down through the target level itself, so the state left in force is the one saved there.
  // One cairo_restore per entry keeps both stacks level.
  while (static_cast<int>(m_impl->saved.size()) >= target) {
    m_impl->state = m_impl->saved.back();
    m_impl->saved.pop_back();
    cairo_restore(m_impl->cr);
  }
  return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF colour) { return std::exchange(m_impl->state.text, colour); }
COLORREF CDC::GetTextColor() const { return m_impl->state.text; }
COLORREF CDC::SetBkColor(COLORREF colour) { return std::exchange(m_impl->state.bk, colour); }
int CDC::SetBkMode(int mode) { return std::exchange(m_impl->state.bkMode, mode); }

CFont* CDC::SelectObject(CFont* font) {
  // Looked up before the state changes. A null font, or one without a handle, selects nothing, yet
  // the current font is still answered.
  CFont* previous = CFont::FromHandle(m_impl->state.font.GetSafeHandle());
  if (font != nullptr && !font->IsNull()) {
    m_impl->state.font = *font;
    m_impl->selected.push_back(*font);
  }
  return previous;
}

CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(m_impl->state.font.GetSafeHandle()); }

void CDC::FillSolidRect(const RECT& r, COLORREF colour) {
  // Right and bottom are exclusive. An empty or inverted rectangle draws nothing, which Draw3dRect
  // and LineTo rely on when an edge comes out with zero length.
  if (r.right <= r.left || r.bottom <= r.top) return;
  cairo_t* cr = m_impl->cr;
  SetSource(cr, colour);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  FillSolidRect(RECT{x, y, x + cx, y + cy}, colour);
}

void CDC::Draw3dRect(const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  // The top and left edges stop one pixel short, so the top right and bottom left corners take the
  // bottomRight colour. In a 10 by 10 rectangle the top edge covers x 0 to 8 and the right edge
  // fills column 9.
  FillSolidRect(r.left, r.top, w - 1, 1, topLeft);
  FillSolidRect(r.left, r.top, 1, h - 1, topLeft);
  FillSolidRect(r.right - 1, r.top, 1, h, bottomRight);
  FillSolidRect(r.left, r.bottom - 1, w, 1, bottomRight);
}

void CDC::FrameRect(const RECT& r, COLORREF colour) { Draw3dRect(r, colour, colour); }

void CDC::GradientFillH(const RECT& r, COLORREF from, COLORREF to) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  cairo_t* cr = m_impl->cr;
  cairo_pattern_t* p = cairo_pattern_create_linear(r.left, 0, r.right, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, GetRValue(from) / 255.0, GetGValue(from) / 255.0, GetBValue(from) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, GetRValue(to) / 255.0, GetGValue(to) / 255.0, GetBValue(to) / 255.0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
  // The context took its own reference when the pattern became the source; this releases the
  // creator's.
  cairo_pattern_destroy(p);
}

void CDC::MoveTo(int x, int y) { m_impl->state.pos = POINT{x, y}; }

void CDC::LineTo(int x, int y, COLORREF colour) {
  const POINT from = m_impl->state.pos;
  m_impl->state.pos = POINT{x, y};
  // As GDI: the end point is not drawn.
  if (from.y == y) {
    // Going left from 10 to 5 fills pixels 6 to 10, and going right from 5 to 10 fills 5 to 9: the
    // start is included, the end left out. A line to its own start has width 0 and draws nothing.
    FillSolidRect(std::min<LONG>(from.x, x + (x < from.x ? 1 : 0)), y, std::abs(x - from.x), 1, colour);
  } else if (from.x == x) {
    FillSolidRect(x, std::min<LONG>(from.y, y + (y < from.y ? 1 : 0)), 1, std::abs(y - from.y), colour);
  } else {
    cairo_t* cr = m_impl->cr;
    SetSource(cr, colour);
    cairo_set_line_width(cr, 1);
    // The half pixel puts the one-pixel stroke through pixel centres instead of along their
    // borders.
    cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(cr, x + 0.5, y + 0.5);
    cairo_stroke(cr);
  }
}

// Answers the text's height, or 0 when there is no rectangle or text is closed. The rectangle is
// changed only with DT_CALCRECT, and then nothing is drawn.
int CDC::DrawText(const std::string& raw, RECT* rect, UINT format) {
  if (rect == nullptr) return 0;
  int underlined = -1;
  const std::string text = (format & DT_NOPREFIX) ? raw : zorui::StripPrefix(raw, &underlined);
  cairo_t* cr = m_impl->cr;
  zorui::TextUse use;
  if (!use.Open()) return 0;
  PangoLayout* layout = zorui::MakeLayout(cr, m_impl->state.font, text, underlined);
  const LONG width = rect->right - rect->left;
  const bool single = (format & DT_SINGLELINE) != 0;
  if (single) pango_layout_set_single_paragraph_mode(layout, TRUE);
  const bool wrap = (format & DT_WORDBREAK) && !single;
  // Measuring ignores the ellipsis, so DT_CALCRECT reports the room the uncut text needs.
  const bool ellipsis = (format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT);
  if ((wrap || ellipsis) && width > 0) {
    // Pango counts in units of 1/PANGO_SCALE pixel. Once a width is set, pango itself aligns the
    // lines inside it.
    pango_layout_set_width(layout, static_cast<int>(width) * PANGO_SCALE);
    if (wrap) pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (ellipsis) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout, (format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                       : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_LEFT);
  }
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int height = logical.height;
  if (format & DT_CALCRECT) {
    // logical.x is the shift that alignment gave wrapped lines; adding it keeps the right edge
    // beyond the text.
    rect->right = rect->left + logical.x + logical.width;
    rect->bottom = rect->top + height;
    g_object_unref(layout);
    return height;
  }
  double x = rect->left;
  // No width was set, so alignment is done here by moving x; otherwise it would be applied twice.
  // Text 40 wide centred in 100 starts 30 in. Text 140 wide starts 20 before the left edge and is
  // clipped on both sides.
  if (!pango_layout_get_width(layout) || pango_layout_get_width(layout) < 0) {
    if (format & DT_CENTER) x += (width - logical.width) / 2;
    else if (format & DT_RIGHT) x += width - logical.width;
  }
  double y = rect->top;
  if (format & DT_VCENTER) y += (rect->bottom - rect->top - height) / 2;
  else if (format & DT_BOTTOM) y = rect->bottom - height;
  // The clip to the rectangle applies whatever the format, and the restore ends it along with the
  // source colour.
  cairo_save(cr);
  cairo_rectangle(cr, rect->left, rect->top, width, rect->bottom - rect->top);
  cairo_clip(cr);
  // An opaque background covers just the text's own box, not the whole rectangle.
  if (m_impl->state.bkMode == OPAQUE && !text.empty()) {
    SetSource(cr, m_impl->state.bk);
    cairo_rectangle(cr, x + logical.x, y, logical.width, height);
    cairo_fill(cr);
  }
  SetSource(cr, m_impl->state.text);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
  return height;
}

// x, y is the top left corner of the text box. The text is not clipped to a rectangle, "&" is
// drawn as it stands, and the current position is neither used nor moved.
BOOL CDC::TextOut(int x, int y, const std::string& text) {
  cairo_t* cr = m_impl->cr;
  zorui::TextUse use;
  if (!use.Open()) return FALSE;
  PangoLayout* layout = zorui::MakeLayout(cr, m_impl->state.font, text, -1);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  if (m_impl->state.bkMode == OPAQUE && !text.empty()) {
    SetSource(cr, m_impl->state.bk);
    cairo_rectangle(cr, x + logical.x, y, logical.width, logical.height);
    cairo_fill(cr);
  }
  SetSource(cr, m_impl->state.text);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  return TRUE;
}

// Lays text out with the same settings as TextOut, so the size matches what that draws. Answers 0
// by 0 once text is closed.
CSize CDC::GetTextExtent(const std::string& text) const {
  zorui::TextUse use;
  if (!use.Open()) return CSize(0, 0);
  PangoLayout* layout = zorui::MakeLayout(m_impl->cr, m_impl->state.font, text, -1);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return CSize(logical.width, logical.height);
}

BOOL CDC::DrawFrameControl(RECT* rect, UINT type, UINT state) {
  if (rect == nullptr || (type != DFC_BUTTON && type != DFC_CAPTION && type != DFC_SCROLL)) return FALSE;
  const CRect r(*rect);
  // DFCS_FLAT wins over DFCS_PUSHED for the frame, though the glyphs below still shift when
  // pushed. The face is filled first because the edges are drawn over it. DFC_BUTTON gets the
  // frame alone.
  if (state & DFCS_FLAT) {
    FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    FrameRect(r, GetSysColor(COLOR_BTNSHADOW));
  } else if (state & DFCS_PUSHED) {
    FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    Draw3dRect(r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect in(r);
    in.DeflateRect(1, 1);
    Draw3dRect(in, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DLIGHT));
  } else {
    FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    Draw3dRect(r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    CRect in(r);
    in.DeflateRect(1, 1);
    Draw3dRect(in, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  }
  if (type == DFC_SCROLL) {
    // A filled triangle, a third of the button's smaller side, pointing as the state says.
    const UINT way = state & 0x3;
    // An 18 by 18 button gives size 6: the triangle's base is 12 long and its height 6, centred on
    // the button. The lower bound keeps it visible on tiny buttons.
    const double size = std::max(2.0, std::min(r.Width(), r.Height()) / 3.0);
    const double shift = (state & DFCS_PUSHED) ? 1 : 0;
    const double cx = r.left + r.Width() / 2.0 + shift, cy = r.top + r.Height() / 2.0 + shift;
    cairo_t* cr = m_impl->cr;
    SetSource(cr, GetSysColor(COLOR_BTNTEXT));
    const double h = size / 2;
    switch (way) {
      case DFCS_SCROLLUP: cairo_move_to(cr, cx - size, cy + h); cairo_line_to(cr, cx + size, cy + h); cairo_line_to(cr, cx, cy - h); break;
      case DFCS_SCROLLDOWN: cairo_move_to(cr, cx - size, cy - h); cairo_line_to(cr, cx + size, cy - h); cairo_line_to(cr, cx, cy + h); break;
      case DFCS_SCROLLLEFT: cairo_move_to(cr, cx + h, cy - size); cairo_line_to(cr, cx + h, cy + size); cairo_line_to(cr, cx - h, cy); break;
      default: cairo_move_to(cr, cx - h, cy - size); cairo_line_to(cr, cx - h, cy + size); cairo_line_to(cr, cx + h, cy); break;
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    return TRUE;
  }
  if (type == DFC_CAPTION) {
    // The close cross, a quarter of the glyph's size in from each edge.
    const double inset = std::max(2.0, std::min(r.Width(), r.Height()) / 4.0);
    const double shift = (state & DFCS_PUSHED) ? 1 : 0;
    cairo_t* cr = m_impl->cr;
    SetSource(cr, GetSysColor(COLOR_BTNTEXT));
    cairo_set_line_width(cr, std::max(1.5, r.Height() / 8.0));
    cairo_move_to(cr, r.left + inset + shift, r.top + inset + shift);
    cairo_line_to(cr, r.right - inset + shift, r.bottom - inset + shift);
    cairo_move_to(cr, r.right - inset + shift, r.top + inset + shift);
    cairo_line_to(cr, r.left + inset + shift, r.bottom - inset + shift);
    cairo_stroke(cr);
  }
  return TRUE;
}

BOOL CDC::DrawCaption(const RECT& rect, const std::string& text, UINT flags) {
  const bool active = flags & DC_ACTIVE;
  const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  const COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  if (flags & DC_GRADIENT)
    GradientFillH(rect, from, to);
  else
    FillSolidRect(rect, from);
  if (flags & DC_TEXT) {
    // Brackets the font, colour and mode changes, so the caller's own come back at the RestoreDC
    // below.
    SaveDC();
    SelectObject(zorui::CaptionFont());
    SetTextColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(TRANSPARENT);
    CRect r(rect);
    r.DeflateRect(3, 0);
    // DT_NOPREFIX keeps an "&" in a title as text, and a title too long for the bar ends in an
    // ellipsis.
    DrawText(text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    RestoreDC(-1);
  }
  return TRUE;
}

void CDC::DrawImage(const ZorImage& image, const RECT& rect) {
  cairo_surface_t* surface = zorui::SurfaceOf(image);
  const SIZE size = image.Size();
  // An empty image would make the scale below divide by zero.
  if (surface == nullptr || size.cx <= 0 || size.cy <= 0 || rect.right <= rect.left || rect.bottom <= rect.top)
    return;
  cairo_t* cr = m_impl->cr;
  cairo_save(cr);
  // The clip is set before the transform, while coordinates are still the caller's. Afterwards one
  // unit is one image pixel: an image 32 wide in a rectangle 16 wide scales by 0.5.
  cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  cairo_clip(cr);
  cairo_translate(cr, rect.left, rect.top);
  cairo_scale(cr, double(rect.right - rect.left) / size.cx, double(rect.bottom - rect.top) / size.cy);
  cairo_set_source_surface(cr, surface, 0, 0);
  // The filter belongs to the current source pattern, so it has to follow
  // cairo_set_source_surface.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void CDC::SetOrigin(int x, int y) {
  m_impl->state.origin = POINT{x, y};
  zorui::ApplyOrigin(m_impl->cr, m_impl->state.Shift());
}

// Replaces the viewport offset and leaves the origin alone; the answer is the previous viewport
// without the origin.
CPoint CDC::SetViewportOrg(int x, int y) {
  const POINT before = m_impl->state.viewport;
  m_impl->state.viewport = POINT{x, y};
  zorui::ApplyOrigin(m_impl->cr, m_impl->state.Shift());
  return CPoint(before.x, before.y);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  const POINT v = m_impl->state.viewport;
  return SetViewportOrg(v.x + dx, v.y + dy);
}

CPoint CDC::GetViewportOrg() const { return CPoint(m_impl->state.viewport.x, m_impl->state.viewport.y); }

// Cairo intersects this with the clip in force, so calls can only narrow it; a RestoreDC to an
// earlier SaveDC widens it again. An inverted rectangle is taken as empty and hides all drawing,
// where a negative size would clip to the area on its other side.
void CDC::ClipTo(const RECT& r) {
  cairo_t* cr = m_impl->cr;
  cairo_rectangle(cr, r.left, r.top, std::max<LONG>(0, r.right - r.left), std::max<LONG>(0, r.bottom - r.top));
  cairo_clip(cr);
}
