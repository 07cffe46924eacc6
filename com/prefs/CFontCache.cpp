/*
 * Builds OLE fonts from a LOGFONT or a text line and keeps them as raw pointers in indexed slots.
 * A slot owns its font unless that is the shared default or, in a temporary cache, the source's
 * font at the same index; the deleting code tests this by comparing addresses. A temporary cache
 * starts with borrowed pointers, collects its own replacements and hands all slots over on commit.
 * Its source must therefore outlive it and keep its slots unchanged until then.
 */
#include "CFontCache.h"

#include <cstdlib>
#include <vector>

#include "ui/commdlg.h"
#include "ui/olefont.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/NumberText.h"

namespace {

// The size is the raw value of a currency number, 10000 to the point. The caller owns the one
// reference returned; null means that no font could be made.
IFont* MakeFont(const std::wstring& face, int64_t size, LONG weight, LONG charset, bool italic, bool underline,
                bool strikeout) {
  FONTDESC desc{sizeof(FONTDESC),
                const_cast<LPOLESTR>(face.c_str()),
                CY{size},
                static_cast<SHORT>(weight),
                static_cast<SHORT>(charset),
                italic,
                underline,
                strikeout};
  IFont* font = nullptr;
  if (FAILED(OleCreateFontIndirect(&desc, IID_IFont, reinterpret_cast<void**>(&font)))) return nullptr;
  return font;
}

}  // namespace

CCachedFont::CCachedFont() {
  LOGFONT lf{};
  if (ZorDialogFont()->GetLogFont(&lf)) CreateFontIndirect(lf);
}

CCachedFont::CCachedFont(const LOGFONT& lf) { CreateFontIndirect(lf); }

CCachedFont::CCachedFont(const std::string& text) {
  std::vector<std::string> fields;
  CTokenEx::Split(text, ",", fields);
  if (fields.size() != 7) return;
  // The size comes last in the text, and any flag other than "0" counts as on.
  // "Arial,700,0,1,0,0,90000" gives Arial at 9 points, bold and italic.
  m_font = MakeFont(ZorWideFromUtf8(fields[0]), ZorTextToLong(fields[6]), ZorTextToLong(fields[1]),
                    ZorTextToLong(fields[2]), fields[3] != "0", fields[4] != "0", fields[5] != "0");
}

CCachedFont::~CCachedFont() {
  if (m_font) m_font->Release();
}

BOOL CCachedFont::CreateFontIndirect(const LOGFONT& lf) {
  if (m_font) {
    m_font->Release();
    m_font = nullptr;
  }
  // One character longer than the LOGFONT's array and zeroed, so a face name that fills the array
  // is still terminated.
  char face[sizeof lf.lfFaceName + 1] = {};
  std::copy(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), face);
  // The height as pixels at 96 dots per inch, in ten-thousandths of a point.
  const int64_t size = std::llabs(static_cast<int64_t>(lf.lfHeight)) * 720000 / 96;
  // A height of -12 gives 12 * 720000 / 96 = 90000, or 9 points. The sign is dropped, so +12 gives
  // the same size.
  m_font = MakeFont(ZorWideFromUtf8(face), size, lf.lfWeight, lf.lfCharSet, lf.lfItalic != 0, lf.lfUnderline != 0,
                    lf.lfStrikeOut != 0);
  return m_font != nullptr;
}

BOOL CCachedFont::GetLogFont(LOGFONT* lf) const {
  HFONT handle = nullptr;
  // The handle stays the property of the font object and must not be deleted here.
  if (!m_font || !lf || FAILED(m_font->get_hFont(&handle))) return FALSE;
  const CFont* font = CFont::FromHandle(handle);
  return font && font->GetLogFont(lf) != 0;
}

BOOL CCachedFont::GetFontInfo(std::string& text) const {
  if (!m_font) return FALSE;
  BSTR name = nullptr;
  SHORT weight = 0, charset = 0;
  BOOL italic = FALSE, underline = FALSE, strikeout = FALSE;
  CY size{};
  // Only a missing name makes the call fail, and text is then left untouched. The other values
  // keep their zeros if they cannot be read.
  if (FAILED(m_font->get_Name(&name))) return FALSE;
  m_font->get_Weight(&weight);
  m_font->get_Charset(&charset);
  m_font->get_Italic(&italic);
  m_font->get_Underline(&underline);
  m_font->get_Strikethrough(&strikeout);
  m_font->get_Size(&size);
  // The order must match what the text constructor reads, or saved fonts would not come back the
  // same.
  text = ZorUtf8FromBstr(name) + "," + ZorLongText(weight) + "," + ZorLongText(charset) + "," +
         (italic ? "1" : "0") + "," + (underline ? "1" : "0") + "," + (strikeout ? "1" : "0") + "," +
         ZorLongText(static_cast<int32_t>(size.int64));  // the currency value's low 32 bits
  SysFreeString(name);
  return TRUE;
}

IFontDisp* CCachedFont::GetFontDisp() const {
  IFontDisp* disp = nullptr;
  if (m_font) m_font->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&disp));
  return disp;
}

CFontCache::~CFontCache() {
  // The entries go first, because RemoveAll needs m_default to tell the shared font from owned
  // ones.
  RemoveAll();
  delete m_default;
}

void CFontCache::Init(int n) {
  if (!m_default) m_default = new CCachedFont;
  // All n slots point to the one default font, which is why deletions have to spare it.
  if (m_fonts.empty() && n > 0) m_fonts.assign(static_cast<size_t>(n), m_default);
}

void CFontCache::SetAt(int i, CCachedFont* font) {
  if (i < 0 || i >= GetSize()) return;
  CCachedFont* old = m_fonts[static_cast<size_t>(i)];
  if (old && old != m_default && old != font) delete old;
  m_fonts[static_cast<size_t>(i)] = font;
}

CCachedFont* CFontCache::GetAt(int i) const { return i >= 0 && i < GetSize() ? m_fonts[static_cast<size_t>(i)] : nullptr; }

bool CFontCache::IsDefaultFont(int i) const { return i >= 0 && i < GetSize() && m_fonts[static_cast<size_t>(i)] == m_default; }

void CFontCache::RemoveAll() {
  for (CCachedFont* font : m_fonts)
    if (font && font != m_default) delete font;
  m_fonts.clear();
}

CTempFontCache::CTempFontCache(CFontCache& source) : m_source(source) {
  m_default = source.GetDefaultFont();
  for (int i = 0; i < source.GetSize(); ++i) m_fonts.push_back(source.GetAt(i));
}

bool CTempFontCache::IsSourceFont(int i, const CCachedFont* font) const {
  // Only the same index is compared, so a source font stored at a different index would be taken
  // for this cache's own and deleted.
  return font == m_default || font == m_source.GetAt(i);
}

void CTempFontCache::SetAt(int i, CCachedFont* font) {
  if (i < 0 || i >= GetSize()) return;
  CCachedFont* old = m_fonts[static_cast<size_t>(i)];
  if (old && old != font && !IsSourceFont(i, old)) delete old;
  m_fonts[static_cast<size_t>(i)] = font;
}

BOOL CTempFontCache::GetFontFromDialog(int i, HDC, CWnd* parent) {
  if (i < 0 || i >= GetSize()) return FALSE;
  LOGFONT lf{};
  // With no font in the slot the dialog starts from a zeroed LOGFONT.
  if (CCachedFont* font = GetAt(i)) font->GetLogFont(&lf);
  CHOOSEFONT choose;
  choose.hwndOwner = parent ? parent->m_hWnd : nullptr;
  choose.lpLogFont = &lf;
  choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  if (!ChooseFont(&choose)) return FALSE;
  auto* chosen = new CCachedFont(lf);
  // A choice that yields no font leaves the slot as it was.
  if (!chosen->HasFont()) {
    delete chosen;
    return FALSE;
  }
  SetAt(i, chosen);
  return TRUE;
}

void CTempFontCache::CommitChangesToOriginal() {
  for (int i = 0; i < GetSize(); ++i) {
    // An unchanged slot hands the source its own pointer, which SetAt recognises and keeps. A
    // changed one makes the source delete its old font and own the new one.
    m_source.SetAt(i, m_fonts[static_cast<size_t>(i)]);
    // Ownership has moved, so the slot is emptied. GetAt returns null here after a commit.
    m_fonts[static_cast<size_t>(i)] = nullptr;
  }
}

CTempFontCache::~CTempFontCache() {
  for (int i = 0; i < GetSize(); ++i) {
    CCachedFont* font = m_fonts[static_cast<size_t>(i)];
    if (font && !IsSourceFont(i, font)) delete font;
  }
  // The base destructor runs next and deletes whatever the slots and m_default still hold. Both
  // are cleared so that it does not delete the source's fonts.
  m_fonts.clear();
  m_default = nullptr;  // the source's
}
