// The preference fonts: their text form, the cache's ownership of its fonts
// and a property page's temporary cache (ASan sees a font freed twice, used
// after it was freed, or never freed).
#include <gtest/gtest.h>

#include <string>

#include "CFontCache.h"
#include "ui/olefont.h"

namespace {

std::string InfoOf(const CCachedFont* font) {
  std::string text;
  return font && font->GetFontInfo(text) ? text : "(none)";
}

TEST(FontCache, FontTextNeedsExactlySevenFieldsAndComesBackAsGiven) {
  struct Case {
    const char* text;
    const char* info;  // "(none)": no font
  } cases[] = {
      {"Microsoft Sans Serif,400,0,0,0,0,120000", "Microsoft Sans Serif,400,0,0,0,0,120000"},
      {"Arial,700,1,1,x,0,262500", "Arial,700,1,1,1,0,262500"},  // a flag other than "0" is true
      {"Arial,400,0,0,0,120000", "(none)"},                      // six fields
      {"Arial,400,0,0,0,0,120000,9", "(none)"},                  // eight
      {"", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CCachedFont font{std::string(c.text)};
    EXPECT_EQ(InfoOf(&font), c.info);
    IFontDisp* disp = font.GetFontDisp();
    EXPECT_EQ(disp != nullptr, std::string(c.info) != "(none)");
    if (disp) disp->Release();
  }
}

TEST(FontCache, LogFontHeightIsPixelsAtNinetySixDotsPerInch) {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
  CCachedFont font(lf);
  EXPECT_EQ(InfoOf(&font), "Arial,700,0,1,0,0,120000");
  LOGFONT back{};
  ASSERT_TRUE(font.GetLogFont(&back));
  EXPECT_EQ(back.lfHeight, -16);
  EXPECT_STREQ(back.lfFaceName, "Arial");
  CCachedFont gui;
  EXPECT_TRUE(gui.HasFont()) << "the default GUI font";
}

TEST(FontCache, EntriesShareTheDefaultAndOwnTheRest) {
  CFontCache cache;
  cache.Init(3);
  ASSERT_EQ(cache.GetSize(), 3);
  EXPECT_TRUE(cache.IsDefaultFont(0) && cache.IsDefaultFont(2));
  EXPECT_FALSE(cache.IsDefaultFont(3));
  EXPECT_EQ(cache.GetAt(3), nullptr);
  EXPECT_EQ(cache.GetAt(-1), nullptr);
  auto* mine = new CCachedFont(std::string("Arial,400,0,0,0,0,90000"));
  cache.SetAt(1, mine);
  cache.SetAt(1, mine);  // the font it already holds: nothing is freed
  EXPECT_EQ(InfoOf(cache.GetAt(1)), "Arial,400,0,0,0,0,90000");
  cache.SetAt(1, cache.GetDefaultFont());  // frees mine, keeps the default
  EXPECT_TRUE(cache.IsDefaultFont(1));
  cache.Init(3);  // a second Init keeps what is there
  EXPECT_EQ(cache.GetSize(), 3);
}

TEST(FontCache, TemporaryCacheCommitsOrDropsOnlyItsOwnFonts) {
  CFontCache source;
  source.Init(2);
  auto* kept = new CCachedFont(std::string("Arial,400,0,0,0,0,100000"));
  source.SetAt(0, kept);
  {
    CTempFontCache page(source);
    EXPECT_EQ(page.GetAt(0), kept);
    page.SetAt(0, new CCachedFont(std::string("Arial,700,0,0,0,0,110000")));
    page.SetAt(0, new CCachedFont(std::string("Arial,700,0,0,0,0,120000")));  // frees the first choice
    page.SetAt(1, new CCachedFont(std::string("Arial,400,0,0,0,0,130000")));
  }  // cancelled: the choices go, the source is as it was
  EXPECT_EQ(source.GetAt(0), kept);
  EXPECT_TRUE(source.IsDefaultFont(1));
  {
    CTempFontCache page(source);
    page.SetAt(1, new CCachedFont(std::string("Arial,400,0,0,0,0,140000")));
    page.CommitChangesToOriginal();
  }  // committed: the source owns the choice, and the page freed nothing of it
  EXPECT_EQ(source.GetAt(0), kept);
  EXPECT_EQ(InfoOf(source.GetAt(1)), "Arial,400,0,0,0,0,140000");
  {
    CTempFontCache page(source);
    page.SetAt(0, new CCachedFont(std::string("Arial,400,0,0,0,0,150000")));
    page.CommitChangesToOriginal();  // frees the source's replaced font
  }
  EXPECT_EQ(InfoOf(source.GetAt(0)), "Arial,400,0,0,0,0,150000");
}

}  // namespace
