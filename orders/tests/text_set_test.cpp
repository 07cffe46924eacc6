// The set of texts the accounts and the order history keep all day: a text
// is new once, held after, across the table's growth and after it is
// emptied.
#include <gtest/gtest.h>

#include <string>

#include "TextSet.h"

namespace {

TEST(TextSet, TellsANewTextFromOneHeld) {
  const std::string longText(40, 'x');
  const std::string cases[] = {
      "",
      "1",
      "12",
      "EX99120",
      "ex99120",
      std::string("a\0b", 3),
      "a",
      longText,
      longText + "y",
      longText.substr(1) + "y",
      "1;2;330045;7\x1f" "E\x1f" "Partially Filled\x1f" "ORD778812\x1f" "17\x1f\x1f" "200\x1f" "125.35",
      "1;2;330045;7\x1f" "E\x1f" "Partially Filled\x1f" "ORD778812\x1f" "17\x1f\x1f" "200\x1f" "125.36",
  };
  TextSet set;
  for (const std::string& text : cases) EXPECT_TRUE(set.Insert(text)) << text;
  for (const std::string& text : cases) EXPECT_FALSE(set.Insert(text)) << text;
  EXPECT_EQ(set.Size(), std::size(cases));
}

TEST(TextSet, HoldsEveryTextAcrossGrowthAndAfterItIsEmptied) {
  constexpr int kTexts = 20000;
  TextSet set;
  for (int i = 0; i < kTexts; ++i) {
    ASSERT_TRUE(set.Insert("exec-" + std::to_string(i))) << i;
    // One taken earlier comes again, whichever growth it was held before.
    ASSERT_FALSE(set.Insert("exec-" + std::to_string(i / 2))) << i;
  }
  for (int i = 0; i < kTexts; ++i) ASSERT_FALSE(set.Insert("exec-" + std::to_string(i))) << i;
  EXPECT_EQ(set.Size(), static_cast<size_t>(kTexts));

  set.Clear();
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_TRUE(set.Insert("exec-1"));
  EXPECT_FALSE(set.Insert("exec-1"));
  EXPECT_TRUE(set.Insert("exec-2"));
}

}  // namespace
