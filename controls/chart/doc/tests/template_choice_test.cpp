// The template name in the control's string data and its chart file.
#include <gtest/gtest.h>

#include "ChartTemplateChoice.h"

namespace {

// Tests reading the template name out of the control's string data and building the path of a
// template's chart file from a folder and a name.
TEST(ChartTemplateChoice, TheNameIsTheThirdFieldOfTheSecondPiece) {
  const struct {
    const char* data;
    const char* name;  // null: none
  } cases[] = {
      {"Interval: 5 Mins - T|5;17451;T;|", "T"},
      {"Interval: 1 Day - My Template|1;17500;My Template;|", "My Template"},
      {"Interval: 5 Mins - T|5;17451;T;", "T"},  // no closing separator
      {"x|1;2;;|", ""},
      {"", nullptr},
      {"|", nullptr},
      {"Getting data...| ", nullptr},
      {"a|b|c|", nullptr},
      {"x|5;17451;|", nullptr},
      {"x|5;17451;T;U;|", nullptr},
  };
  for (const auto& c : cases) {
    // The marker tells an empty name that was really delivered from an output that was never
    // written.
    std::string name = "?";
    EXPECT_EQ(ChartTemplateNameFromStringData(c.data, &name), c.name != nullptr) << c.data;
    if (c.name) {
      EXPECT_EQ(name, c.name) << c.data;
    }
  }
}

TEST(ChartTemplateChoice, OnlyPlainNamesHaveAFileInTheChartFolder) {
  std::string path;
  ASSERT_TRUE(ChartTemplateFilePath("/home/u/Chart", "My Template", &path));
  EXPECT_EQ(path, "/home/u/Chart/My Template.chart");
  // A folder that already ends in a slash gets no second one, and a single dot inside a name is
  // allowed.
  ASSERT_TRUE(ChartTemplateFilePath("/home/u/Chart/", "v1.2", &path));
  EXPECT_EQ(path, "/home/u/Chart/v1.2.chart");
  // Separators of either kind, a leading dot, a colon, a tab and two dots in a row are each enough
  // to refuse a name.
  for (const char* hostile : {"", "..", "../x", "a/../b", "a/b", "a\\b", "/abs", ".hidden", "C:x", "a\tb", "x..y"}) {
    // Set anew for each name, to show that a refusal leaves the caller's path as it was.
    path = "unchanged";
    EXPECT_FALSE(ChartTemplateFilePath("/home/u/Chart", hostile, &path)) << hostile;
    EXPECT_EQ(path, "unchanged");
  }
}

}  // namespace
