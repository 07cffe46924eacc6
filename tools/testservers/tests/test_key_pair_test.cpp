#include "testservers/test_key_pair.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace testservers {
namespace {

bool isLowerHex(const std::string& s) {
  return s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(TestKeyPair, MatchesAnIndependentlyComputedCipher) {
  // Pair and cipher of "abc" computed apart from this code; numbers are
  // written least significant byte first.
  TestKeyPair key = TestKeyPair::fromHex("57daa3f577b475bab1bd2ae69aec08829e54d73c7350f3810d9516b6d42525c0",
                                         "69c7ad557e70b84ffc5b6a9b36b5e6ea42b990cbdf83ce0809dee057d8d4735f");
  const std::string cipher = "Pb58d63a1496d03850949a437e6903c7a74582573940b11863853e8fe33a6de38";
  EXPECT_EQ(key.encrypt("abc"), cipher);
  EXPECT_EQ(key.decrypt(cipher), "abc");
}

TEST(TestKeyPair, FreshPairsEncipherAndDecipher) {
  TestKeyPair key = TestKeyPair::generate();
  ASSERT_EQ(key.modulusHex().size(), 64u);
  EXPECT_TRUE(isLowerHex(key.modulusHex()));
  EXPECT_NE(key.modulusHex().substr(62), "00");
  std::string cipher = key.encrypt("abc").value();
  EXPECT_EQ(cipher.size(), 65u);
  EXPECT_EQ(cipher[0], 'P');
  EXPECT_TRUE(isLowerHex(cipher.substr(1)));
  EXPECT_EQ(key.decrypt(cipher), "abc");
  EXPECT_EQ(key.decrypt(key.encrypt(std::string(31, 'x')).value()), std::string(31, 'x'));
  EXPECT_FALSE(key.encrypt(std::string(32, 'x')));
  // The empty text travels as the MD5 digest of nothing, read up to its first zero byte.
  EXPECT_EQ(key.decrypt(key.encrypt("").value()), "\xd4\x1d\x8c\xd9\x8f");
}

TEST(TestKeyPair, RefusesCipherTextsAClientCannotHaveSent) {
  TestKeyPair key = TestKeyPair::generate();
  std::string good = key.encrypt("abc").value();
  for (std::string bad : {"P" + std::string(64, 'f'), good.substr(1), good.substr(0, 64), std::string("Pxyz"),
                          std::string(), "P" + std::string(63, '0') + "g"})
    EXPECT_FALSE(key.decrypt(bad)) << bad;
}

TEST(TestKeyPair, KeyFileRoundTripsAndStaysPrivate) {
  auto dir = std::filesystem::temp_directory_path() / ("keypair-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "key").string();
  TestKeyPair key = TestKeyPair::generate();
  key.save(path);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  TestKeyPair back = TestKeyPair::load(path);
  EXPECT_EQ(back.modulusHex(), key.modulusHex());
  EXPECT_EQ(back.privateExponentHex(), key.privateExponentHex());
  EXPECT_THROW(TestKeyPair::load((dir / "missing").string()), std::runtime_error);
  EXPECT_THROW(TestKeyPair::fromHex(std::string(62, '1') + "00", std::string(64, '1')), std::invalid_argument);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace testservers
