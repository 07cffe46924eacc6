// zor_hashString against published SHA-256 vectors.
#include <gtest/gtest.h>

#include <string>

#include "zddll.h"

namespace {

TEST(HashStringTest, KnownDigestsInUpperCaseHex) {
  struct Case {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
      {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
      {"p\xc3\xa4ssw\xc3\xb6rd", "46970BEF70ACED8123F0D5D094717E2A5CD412041E03B26376049FE65B2834A4"},
  };
  for (const Case& c : cases) {
    std::string out(80, 'Z');
    zor_hashString(c.text, out.data());
    EXPECT_EQ(out.substr(0, 64), c.digest) << c.text;
    EXPECT_EQ(out[64], '\0');
    EXPECT_EQ(out[65], 'Z');  // exactly 65 bytes written
  }
}

}  // namespace
