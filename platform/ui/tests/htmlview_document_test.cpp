// What the browser stand-in reads out of a page: the title, the style
// sheets, the links and the text a reader sees, from Windows-1252 or UTF-8
// pages.
#include <gtest/gtest.h>

#include "ui/htmlview.h"

namespace {

TEST(HtmlDocument, ReadsTitleStyleSheetsLinksAndTheVisibleText) {
  // Each piece sets a trap: tags inside a script string, a comment that holds a tag, one style
  // sheet in the head and one in the body, and href values in single quotes or in none.
  const std::string page =
      "<html><head><title>Notes &amp; Terms</title><style>.a { color: red; }</style>"
      "<script>var x = '<b>not text</b>';</script></head>\n"
      "<body><!-- a <comment> -->  <div class=\"outbar\">Header&nbsp;bar</div>\n"
      "<div>First   line,\n wrapped</div><p>A <a href='APP:close'>link</a> &#169; &lt;2&gt;</p>"
      "<style>.b{}</style><a href=next.htm>next</a></body></html>";
  ZorHtmlDocument document("res://m/p.htm", page);
  EXPECT_EQ(document.Title(), "Notes & Terms");
  ASSERT_EQ(document.StyleSheetCount(), 2u);
  EXPECT_EQ(document.GetStyleSheetText(0), ".a { color: red; }");
  // Only an existing sheet can be replaced. With two sheets the indexes are 0 and 1, so 2 is
  // refused and reads back as empty text.
  EXPECT_TRUE(document.PutStyleSheetText(1, ".b { color: blue; }"));
  EXPECT_EQ(document.GetStyleSheetText(1), ".b { color: blue; }");
  EXPECT_FALSE(document.PutStyleSheetText(2, "x"));
  EXPECT_EQ(document.GetStyleSheetText(2), "");
  EXPECT_EQ(document.Links(), (std::vector<std::string>{"APP:close", "next.htm"}));
  // Runs of blanks and line breaks shrink to one space, while the end of a div or p starts a new
  // line. Script, style and comment contents add nothing.
  EXPECT_EQ(document.VisibleText(), "Header bar\nFirst line, wrapped\nA link \u00a9 <2>\nnext");
  EXPECT_EQ(document.GetBgColor(), "");
  // The highest byte comes first in the text, so 0x0A0B0C gives 0a, 0b, 0c with no swap of the
  // kind a COLORREF would need.
  document.PutBgColor(0x0A0B0C);
  EXPECT_EQ(document.GetBgColor(), "#0a0b0c");
}

TEST(HtmlDocument, DecodesWindows1252UnlessThePageSaysUtf8) {
  // Bytes 0x80, 0x93 and 0x94 tell Windows-1252 from Latin-1, where they are control characters.
  const std::string cp1252 = "<body>\x93quoted\x94 caf\xe9 \x80</body>";
  EXPECT_EQ(ZorHtmlDocument("about:blank", cp1252).VisibleText(), "\u201cquoted\u201d caf\u00e9 \u20ac");
  const std::string utf8 = "<meta charset=utf-8><body>caf\u00e9</body>";
  EXPECT_EQ(ZorHtmlDocument("about:blank", utf8).VisibleText(), "caf\u00e9");
}

}  // namespace
