// OLE fonts: a font object with the standard font properties (IFont),
// handed to windows as IFontDisp, over the layer's CFont (a pango
// description). A font object is never changed after it is made, so any
// thread may read it; its reference count is atomic.
#pragma once
#include <cstdint>

#include "com/oleauto.h"
#include "ui/dc.h"

// A currency value: a whole number of ten-thousandths; a font size is in
// ten-thousandths of a point (120000 is 12 points).
struct CY {
  int64_t int64;
};

struct FONTDESC {
  UINT cbSizeofstruct;
  LPOLESTR lpstrName;
  CY cySize;
  SHORT sWeight;
  SHORT sCharset;
  BOOL fItalic;
  BOOL fUnderline;
  BOOL fStrikethrough;
};

// The standard font properties. Every getter answers S_OK (E_POINTER for
// a null argument); get_Name's string belongs to the caller.
struct IFont : IUnknown {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Size(CY* size) = 0;
  virtual HRESULT get_Bold(BOOL* bold) = 0;
  virtual HRESULT get_Italic(BOOL* italic) = 0;
  virtual HRESULT get_Underline(BOOL* underline) = 0;
  virtual HRESULT get_Strikethrough(BOOL* strikethrough) = 0;
  virtual HRESULT get_Weight(SHORT* weight) = 0;
  virtual HRESULT get_Charset(SHORT* charset) = 0;
  // The font as the layer draws with it; the handle lives as long as the
  // font object.
  virtual HRESULT get_hFont(HFONT* font) = 0;

 protected:
  ~IFont() = default;
};
ZOR_DEFINE_IID(IFont, "BEF6E002-A874-101A-8BBA-00AA00300CAB");

// The font as windows are handed it; they read its properties through
// IFont (QueryInterface). Late binding finds no members.
struct IFontDisp : IDispatch {
 protected:
  ~IFontDisp() = default;
};
ZOR_DEFINE_IID(IFontDisp, "BEF6E003-A874-101A-8BBA-00AA00300CAB");

// Makes a font object from the description and answers the interface riid
// of it (IFont, IFontDisp, IDispatch or IUnknown) with one reference. The
// face name is mapped to an installed face as CFont does; the size is
// drawn at 96 dots per inch. E_INVALIDARG for a null description,
// E_NOINTERFACE for another interface.
ZOR_PLATFORM_API HRESULT OleCreateFontIndirect(const FONTDESC* desc, REFIID riid, void** font);
