// The OLE font object: the description it was made from and the CFont the
// layer draws with, both fixed at creation.
#include "ui/olefont.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Both bases descend from IUnknown, and the single set of overrides below serves them both, so
// there is one count whichever interface a caller holds. The private destructor leaves Release as
// the way an object ends.
class OleFont final : public IFont, public IFontDisp {
 public:
  // A null name is kept as an empty string. The members hold the description as given; the LOGFONT
  // below is a converted copy used once to make m_font.
  explicit OleFont(const FONTDESC& desc)
      : m_name(desc.lpstrName ? desc.lpstrName : L""),
        m_size(desc.cySize),
        m_weight(desc.sWeight),
        m_charset(desc.sCharset),
        m_italic(desc.fItalic != 0),
        m_underline(desc.fUnderline != 0),
        m_strikethrough(desc.fStrikethrough != 0) {
    LOGFONT lf{};
    // Points at 96 dots per inch, as a screen font of that size is made.
    const double points = static_cast<double>(m_size.int64) / 10000.0;
    // CY counts ten-thousandths, so 8.25 points arrive as 82500 and give 8.25 * 96 / 72 = 11,
    // stored as -11. A negative height asks for character height; a positive one would mean cell
    // height.
    lf.lfHeight = -static_cast<LONG>(std::lround(points * 96.0 / 72.0));
    lf.lfWeight = m_weight;
    lf.lfItalic = m_italic;
    lf.lfUnderline = m_underline;
    lf.lfStrikeOut = m_strikethrough;
    lf.lfCharSet = static_cast<BYTE>(m_charset);
    // Copying one byte less than the array holds leaves the zero from the initialiser as
    // terminator. A longer name is cut here, while get_Name still returns it whole.
    std::strncpy(lf.lfFaceName, ZorUtf8FromWide(m_name).c_str(), sizeof lf.lfFaceName - 1);
    m_font.CreateFontIndirect(&lf);
  }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // IUnknown is answered from the IFont base whichever interface is asked, because COM callers
    // compare IUnknown pointers to tell whether two interfaces are one object.
    if (riid == IID_IUnknown || riid == IID_IFont)
      *ppv = static_cast<IFont*>(this);
    else if (riid == IID_IFontDisp || riid == IID_IDispatch)
      *ppv = static_cast<IFontDisp*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The count is kept in a local because no member may be read once the object has deleted
    // itself.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  // Each call allocates a new string, which the caller frees with SysFreeString.
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = SysAllocString(m_name.c_str());
    return S_OK;
  }
  HRESULT get_Size(CY* size) override { return Put(size, m_size); }
  // Bold is derived from the weight: 700 and above reads as TRUE, 600 as FALSE.
  HRESULT get_Bold(BOOL* bold) override { return Put(bold, BOOL{m_weight >= FW_BOLD}); }
  HRESULT get_Italic(BOOL* italic) override { return Put(italic, BOOL{m_italic}); }
  HRESULT get_Underline(BOOL* underline) override { return Put(underline, BOOL{m_underline}); }
  HRESULT get_Strikethrough(BOOL* strikethrough) override { return Put(strikethrough, BOOL{m_strikethrough}); }
  HRESULT get_Weight(SHORT* weight) override { return Put(weight, m_weight); }
  HRESULT get_Charset(SHORT* charset) override { return Put(charset, m_charset); }
  // The handle still belongs to m_font, so it is good for as long as the caller keeps a reference
  // to this object.
  HRESULT get_hFont(HFONT* font) override { return Put(font, m_font.GetSafeHandle()); }

  HRESULT GetTypeInfoCount(UINT* count) override { return Put(count, UINT{0}); }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  ~OleFont() = default;
  template <class T>
  static HRESULT Put(T* out, T value) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
  }

  // The first reference belongs to the creator, OleCreateFontIndirect, which gives it up before
  // returning.
  std::atomic<ULONG> m_refs{1};
  const std::wstring m_name;
  const CY m_size;
  const SHORT m_weight;
  const SHORT m_charset;
  const bool m_italic;
  const bool m_underline;
  const bool m_strikethrough;
  CFont m_font;
};

}  // namespace

HRESULT OleCreateFontIndirect(const FONTDESC* desc, REFIID riid, void** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  if (!desc) return E_INVALIDARG;
  auto* made = new OleFont(*desc);
  // On success the count goes from 1 to 2 and the Release below brings it back to 1, the caller's.
  // For an unsupported interface it goes from 1 to 0, so the object is deleted and *font stays
  // null.
  const HRESULT hr = static_cast<IFont*>(made)->QueryInterface(riid, font);
  static_cast<IFont*>(made)->Release();
  return hr;
}
