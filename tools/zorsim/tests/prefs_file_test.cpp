// zorsim's preferences file: an indented document comes out on one line, and
// each kind of file the server could not hold is refused with its reason.
#include "prefs_file.h"

#include <gtest/gtest.h>

namespace zorsim {
namespace {

// Only the ends of each line are trimmed: the two blanks inside "b  c" must survive, while the
// tab, the trailing blanks and the CRLF ends go.
TEST(PrefsFile, JoinsTheLinesOfAnIndentedDocument) {
  EXPECT_EQ(ReadPrefsDocument("<?xml version=\"1.0\"?>\r\n"
                              "<CZorPrefs>\n"
                              "\t<Checksum>00000000</Checksum>\n"
                              "\n"
                              "  <DefaultQty>200,1,1,10000</DefaultQty>   \r\n"
                              "  <StringData0>a; b  c</StringData0>\n"
                              "</CZorPrefs>\n"),
            "<?xml version=\"1.0\"?><CZorPrefs><Checksum>00000000</Checksum><DefaultQty>200,1,1,10000</DefaultQty>"
            "<StringData0>a; b  c</StringData0></CZorPrefs>");
  EXPECT_EQ(ReadPrefsDocument("<CZorPrefs/>"), "<CZorPrefs/>") << "one line without its end";
}

TEST(PrefsFile, RefusesWhatTheServerCouldNotHold) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string reason;
  } cases[]{
      {"", "no document: the file is empty"},
      {" \n\t\r\n", "no document: the file is empty"},
      {"<CZorPrefs>\n<A>one\ntwo</A>\n</CZorPrefs>",
       "line 3: a line break inside a tag or a value (the document travels on one line)"},
      {"<CZorPrefs\n  A=\"1\"/>", "line 2: a line break inside a tag or a value (the document travels on one line)"},
      {"<CZorPrefs><A>x\rx</A></CZorPrefs>", "line 1: a carriage return inside the line"},
      {"<CZorPrefs>\0</CZorPrefs>"s, "holds a NUL byte"},
      {"<CZorPrefs><A></CZorPrefs>", "not well-formed XML: Start-end tags mismatch"},
      {"<Prefs/>", "the top element is not CZorPrefs"},
      {"plain text", "not well-formed XML: No document element found"},
  };
  for (const auto& c : cases) {
    try {
      ReadPrefsDocument(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const PrefsFileError& e) {
      // Comparing with a std::string compares the text, so EXPECT_EQ works here on what().
      EXPECT_EQ(e.what(), c.reason) << c.text;
    }
  }
}

}  // namespace
}  // namespace zorsim
