// Drawing in the GDI shape on cairo, with text by pango: a device context
// (CDC) draws into an image (headless, or to write a PNG) or into a window
// on the screen; fonts are pango descriptions behind a LOGFONT; images are
// cairo image surfaces loaded from PNG bytes. A device context belongs to
// the thread that got it; fonts and images may be shared read-only.
#pragma once
#include <memory>
#include <string>

#include "ui/wnd.h"

namespace zorui {
struct FontAccess;
struct DcAccess;
}  // namespace zorui

// LOGFONT (the face name is a UTF-8 text; fonts map to the installed faces
// by pango's fallback).
struct LOGFONT {
  LONG lfHeight;  // pixels; negative: character height, positive: cell height
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;  // 400 normal, 700 bold
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[32];
};
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;

// DrawText formats
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
// Background modes
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// DrawFrameControl
constexpr UINT DFC_CAPTION = 1;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
// DFC_SCROLL: the arrow of a scroll bar's button.
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_FLAT = 0x4000;
// DrawCaption
constexpr UINT DC_ACTIVE = 0x0001;
constexpr UINT DC_SMALLCAP = 0x0002;
constexpr UINT DC_TEXT = 0x0008;
constexpr UINT DC_GRADIENT = 0x0020;
// Stock objects
constexpr int HOLLOW_BRUSH = 5;
constexpr int DEFAULT_GUI_FONT = 17;

// A font: a LOGFONT made into a pango description. Copyable value.
class ZOR_PLATFORM_API CFont {
 public:
  CFont();
  ~CFont();
  CFont(const CFont&);
  CFont& operator=(const CFont&);
  BOOL CreateFontIndirect(const LOGFONT* font);
  // Height in points, as dialog templates give it (10ths of a point for
  // CreatePointFont).
  BOOL CreatePointFont(int tenthsOfPoint, const char* face);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, const char* face);
  int GetLogFont(LOGFONT* font) const;
  BOOL DeleteObject();
  bool IsNull() const;
  HFONT GetSafeHandle() const;
  // The font of a handle (null for a handle of no live font); the object
  // lives as long as the font.
  static CFont* FromHandle(HFONT font);

  struct Impl;

 private:
  friend struct zorui::FontAccess;
  std::shared_ptr<Impl> m_impl;
};

// The dialog font of the layer (the font of "MS Shell Dlg" 8 point).
ZOR_PLATFORM_API CFont* ZorDialogFont();

// An image: a bitmap, an icon or a picture. Null when the bytes are no PNG.
class ZOR_PLATFORM_API ZorImage {
 public:
  static std::shared_ptr<ZorImage> FromPng(const void* bytes, size_t size);
  static std::shared_ptr<ZorImage> FromPngFile(const std::string& path);
  // A blank image of that size, drawn on through a device context.
  static std::shared_ptr<ZorImage> Blank(int width, int height);
  virtual ~ZorImage();
  virtual SIZE Size() const = 0;
  // Writes the image as PNG; false on failure.
  virtual bool WritePng(const std::string& path) const = 0;
  // ARGB32 pixel at x, y (0 outside).
  virtual uint32_t Pixel(int x, int y) const = 0;
};

// A bitmap: an image of a size that a memory context draws into once it is
// selected there. Owner thread of the contexts that select it.
class ZOR_PLATFORM_API CBitmap {
 public:
  CBitmap();
  ~CBitmap();
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;
  // A blank bitmap of that size (the context only says what it is for).
  BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
  BOOL DeleteObject();
  std::shared_ptr<ZorImage> GetImage() const { return m_image; }

 private:
  std::shared_ptr<ZorImage> m_image;
};

// BitBlt raster operation and mapping mode (the only ones drawn).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int MM_TEXT = 1;
// GetDeviceCaps: the screen's logical inch, across and down.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// A device context. Coordinates are the client coordinates of the window
// (or of the image) it draws into, before any offset the painter set.
class ZOR_PLATFORM_API CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // A context that draws into an image (kept alive by the context).
  static std::unique_ptr<CDC> ForImage(std::shared_ptr<ZorImage> image);
  static CDC* FromHandle(HDC dc);
  HDC GetSafeHdc() const;

  int SaveDC();
  BOOL RestoreDC(int saved);

  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF colour);
  int SetBkMode(int mode);
  // Answers the font selected before (the dialog font at first).
  CFont* SelectObject(CFont* font);
  CFont* GetCurrentFont() const;

  void FillSolidRect(const RECT& rect, COLORREF colour);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  // Top and left edges in `topLeft`, bottom and right in `bottomRight`, one pixel.
  void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
  void FrameRect(const RECT& rect, COLORREF colour);
  // A horizontal gradient from `from` at the left to `to` at the right.
  void GradientFillH(const RECT& rect, COLORREF from, COLORREF to);
  void MoveTo(int x, int y);
  void LineTo(int x, int y, COLORREF colour);
  // Text in the selected font and text colour; the background is filled with
  // the background colour when the mode is OPAQUE. DT_CALCRECT measures only
  // and sets the rectangle. "&" marks the next character's underline unless
  // DT_NOPREFIX. Answers the height drawn. Once the process has begun to
  // exit, text is neither measured nor drawn (0, FALSE, an empty size), as a
  // thread may still draw while the text libraries' data goes.
  int DrawText(const std::string& text, RECT* rect, UINT format);
  BOOL TextOut(int x, int y, const std::string& text);
  CSize GetTextExtent(const std::string& text) const;
  // The frame control glyphs the windows use: the caption close glyph and a
  // push button face.
  BOOL DrawFrameControl(RECT* rect, UINT type, UINT state);
  // A system caption bar (gradient, small caption, text) with `text`.
  BOOL DrawCaption(const RECT& rect, const std::string& text, UINT flags);
  // Draws the image scaled into `rect`.
  void DrawImage(const ZorImage& image, const RECT& rect);

  // Memory contexts: CreateCompatibleDC makes this context draw into a
  // pixel of its own until a bitmap is selected; SelectObject(CBitmap*)
  // answers the bitmap selected before (null: the context's own pixel,
  // which selecting null brings back).
  BOOL CreateCompatibleDC(CDC* dc);
  CBitmap* SelectObject(CBitmap* bitmap);
  // Copies w x h pixels of `source` at sx, sy to x, y (SRCCOPY only).
  BOOL BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop);
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetPixel(int x, int y, COLORREF colour);
  COLORREF GetBkColor() const;
  // The bounds of what can be drawn, in the context's coordinates.
  int GetClipBox(RECT* rect) const;
  // No context prints here.
  BOOL IsPrinting() const { return FALSE; }
  // LOGPIXELSX and LOGPIXELSY: 96 dots to the inch, as every context here
  // draws; 0 for other indexes.
  int GetDeviceCaps(int index) const { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }
  int GetMapMode() const { return MM_TEXT; }
  int SetMapMode(int) { return MM_TEXT; }
  // The point of the context's coordinates drawn at its image's top-left.
  CPoint SetWindowOrg(int x, int y);
  // Where the context's 0, 0 is drawn, from where it was before (a scroll
  // view sets it to its negated scroll position). Answers the one before.
  CPoint SetViewportOrg(int x, int y);
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint GetViewportOrg() const;

  // Moves the origin (the painter of child windows uses it) and clips to a
  // rectangle in the moved coordinates.
  void SetOrigin(int x, int y);
  void ClipTo(const RECT& rect);

 protected:
  friend struct zorui::DcAccess;
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The DCs of the MFC shape: a paint in progress, the client area, the whole window.
class ZOR_PLATFORM_API CPaintDC {
 public:
  explicit CPaintDC(class CWnd* wnd);
  ~CPaintDC();
  CDC* operator->() { return m_dc; }
  operator CDC*() { return m_dc; }
  PAINTSTRUCT m_ps;

 private:
  HWND m_hwnd;
  CDC* m_dc;
};

class ZOR_PLATFORM_API CClientDC {
 public:
  explicit CClientDC(class CWnd* wnd);
  ~CClientDC();
  CDC* operator->() { return m_dc; }
  operator CDC*() { return m_dc; }

 private:
  HWND m_hwnd;
  CDC* m_dc;
};

class ZOR_PLATFORM_API CWindowDC {
 public:
  explicit CWindowDC(class CWnd* wnd);
  ~CWindowDC();
  CDC* operator->() { return m_dc; }
  operator CDC*() { return m_dc; }

 private:
  HWND m_hwnd;
  CDC* m_dc;
};

// DrawState, for text (DST_TEXT: data the UTF-8 text, length its bytes or
// 0 up to its end) in the context's font: normal in its text colour, or
// disabled, embossed in the 3-D highlight and shadow colours. The brush and
// the drawing procedure are not used.
constexpr UINT DST_TEXT = 0x0001;
constexpr UINT DSS_NORMAL = 0x0000;
constexpr UINT DSS_DISABLED = 0x0020;
extern "C" ZOR_PLATFORM_API BOOL DrawState(HDC dc, void* brush, void* proc, LPARAM data, WPARAM length, int x, int y,
                                           int cx, int cy, UINT flags);

// Paints `top` and its visible children, frame and caption included, into a
// new image of the window's size (on the window's owner thread: from another
// thread the paint is sent there). Null for no window.
ZOR_PLATFORM_API std::shared_ptr<ZorImage> ZorRenderWindow(HWND top);
// The same, written to a PNG file; false on failure.
ZOR_PLATFORM_API bool ZorRenderWindowToPng(HWND top, const std::string& path);
