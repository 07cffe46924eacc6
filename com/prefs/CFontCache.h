// The preference fonts: each an OLE font that the preferences hand to any
// window, written to and read from one line of the preferences document
// ("face,weight,charset,italic,underline,strikeout,size", the size in
// ten-thousandths of a point). The preferences data owns its cache, guarded
// by the preferences object's lock; a property page owns a temporary cache
// on it for the page's life, on the page's thread.
#pragma once
#include <string>
#include <vector>

#include "ui/dc.h"

struct IFontDisp;
class CWnd;
struct IFont;

class CCachedFont {
 public:
  // The system's default GUI font.
  CCachedFont();
  explicit CCachedFont(const LOGFONT& lf);
  // From a font text; a text of other than seven fields holds no font.
  explicit CCachedFont(const std::string& text);
  ~CCachedFont();
  CCachedFont(const CCachedFont&) = delete;
  CCachedFont& operator=(const CCachedFont&) = delete;

  // Drops the font held and makes one from the LOGFONT, its height taken as
  // pixels at 96 dots per inch.
  BOOL CreateFontIndirect(const LOGFONT& lf);
  BOOL GetLogFont(LOGFONT* lf) const;
  BOOL GetFontInfo(std::string& text) const;
  // The font with one reference for the caller; null without a font.
  IFontDisp* GetFontDisp() const;
  bool HasFont() const { return m_font != nullptr; }

 private:
  IFont* m_font = nullptr;  // one reference
};

class CFontCache {
 public:
  CFontCache() = default;
  virtual ~CFontCache();
  CFontCache(const CFontCache&) = delete;
  CFontCache& operator=(const CFontCache&) = delete;

  // Makes the default font and, when the cache is empty, n entries of it.
  virtual void Init(int n);
  // Stores font at i (below the size), deleting the entry it replaces
  // unless that is null, the default font or font itself.
  virtual void SetAt(int i, CCachedFont* font);
  CCachedFont* GetAt(int i) const;
  bool IsDefaultFont(int i) const;
  int GetSize() const { return static_cast<int>(m_fonts.size()); }
  // Deletes every entry that is not the default font and empties the cache.
  void RemoveAll();
  CCachedFont* GetDefaultFont() const { return m_default; }

 protected:
  CCachedFont* m_default = nullptr;  // owned by the cache unless a temporary cache shares it
  std::vector<CCachedFont*> m_fonts;
};

// A property page's copy of a cache: its entries start as the source's; a
// changed entry is the temporary cache's own until it is committed.
class CTempFontCache : public CFontCache {
 public:
  explicit CTempFontCache(CFontCache& source);
  ~CTempFontCache() override;

  void Init(int) override {}
  void SetAt(int i, CCachedFont* font) override;
  // The font dialog (screen fonts) on entry i's font; on OK a font made
  // from the choice is stored at i. TRUE when the user chose. printerDC is
  // taken for the callers' sake (screen fonts only).
  BOOL GetFontFromDialog(int i, HDC printerDC, CWnd* parent);
  // Hands every entry to the source cache, which deletes the fonts they
  // replace there.
  void CommitChangesToOriginal();

 private:
  bool IsSourceFont(int i, const CCachedFont* font) const;
  CFontCache& m_source;
};
