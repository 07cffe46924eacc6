// OLE fonts: the description's properties come back as given, and the font
// draws as the layer's font of the installed face the name maps to.
#include <gtest/gtest.h>

#include "ui/olefont.h"

namespace {

// Size is a CY, scaled by 10,000, so 120000 means 12 points. Strikethrough is set on each font
// made here. The caller owns the returned reference and must release it; on failure the result may
// be null.
IFont* Make(const wchar_t* face, int64_t size, SHORT weight, BOOL italic) {
  FONTDESC desc{sizeof(FONTDESC), const_cast<LPOLESTR>(face), CY{size}, weight, 0, italic, FALSE, TRUE};
  IFont* font = nullptr;
  EXPECT_EQ(OleCreateFontIndirect(&desc, IID_IFont, reinterpret_cast<void**>(&font)), S_OK);
  return font;
}

TEST(OleFont, KeepsItsDescriptionAndAnswersItsInterfaces) {
  IFont* font = Make(L"Microsoft Sans Serif", 120000, 700, TRUE);
  ASSERT_NE(font, nullptr);
  BSTR name = nullptr;
  ASSERT_EQ(font->get_Name(&name), S_OK);
  EXPECT_EQ(ZorUtf8FromBstr(name), "Microsoft Sans Serif");
  // The caller owns the string that get_Name hands out.
  SysFreeString(name);
  CY size{};
  SHORT weight = 0;
  // Each flag starts as the opposite of the expected answer, so a getter that writes nothing is
  // caught.
  BOOL bold = FALSE, italic = FALSE, underline = TRUE, strike = FALSE;
  font->get_Size(&size);
  font->get_Weight(&weight);
  font->get_Bold(&bold);
  font->get_Italic(&italic);
  font->get_Underline(&underline);
  font->get_Strikethrough(&strike);
  EXPECT_EQ(size.int64, 120000);
  EXPECT_EQ(weight, 700);
  // Bold has no field in the description: it follows from the weight of 700.
  EXPECT_TRUE(bold && italic && strike);
  EXPECT_FALSE(underline);

  IFontDisp* disp = nullptr;
  ASSERT_EQ(font->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&disp)), S_OK);
  IFont* back = nullptr;
  ASSERT_EQ(disp->QueryInterface(IID_IFont, reinterpret_cast<void**>(&back)), S_OK);
  // Going to IFontDisp and back must give the very same pointer. Each successful query adds a
  // reference, released below.
  EXPECT_EQ(back, font);
  back->Release();
  disp->Release();
  IUnknown* other = nullptr;
  EXPECT_EQ(font->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
  // Reaching zero shows that the references balance and that the refused query left none behind.
  EXPECT_EQ(font->Release(), 0u);
  EXPECT_EQ(OleCreateFontIndirect(nullptr, IID_IFont, reinterpret_cast<void**>(&back)), E_INVALIDARG);
}

TEST(OleFont, TheSystemsFaceNamesDrawAsTheInstalledFace) {
  auto image = ZorImage::Blank(10, 10);
  // A small image is enough, since the text is only measured and never drawn.
  auto dc = CDC::ForImage(image);
  for (const wchar_t* face : {L"Microsoft Sans Serif", L"Arial"}) {
    IFont* font = Make(face, 120000, 400, FALSE);
    HFONT handle = nullptr;
    ASSERT_EQ(font->get_hFont(&handle), S_OK);
    CFont* drawn = CFont::FromHandle(handle);
    ASSERT_NE(drawn, nullptr);
    LOGFONT lf{};
    ASSERT_GT(drawn->GetLogFont(&lf), 0);
    // 12 * 96 / 72 = 16; the minus sign asks for character height rather than cell height.
    EXPECT_EQ(lf.lfHeight, -16) << "12 points at 96 dots per inch";
    CFont installed;
    // Point fonts are sized in tenths of a point, so 120 is again 12 points.
    ASSERT_TRUE(installed.CreatePointFont(120, "DejaVu Sans"));
    CFont* before = dc->SelectObject(drawn);
    const CSize asked = dc->GetTextExtent("Preferences 0123");
    dc->SelectObject(&installed);
    // Equal widths for the same text show that the requested name was mapped to the installed
    // face.
    EXPECT_EQ(dc->GetTextExtent("Preferences 0123").cx, asked.cx);
    // The old font goes back in first, so the context no longer holds either font when they are
    // released.
    dc->SelectObject(before);
    font->Release();
  }
}

}  // namespace
