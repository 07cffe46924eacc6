// The cipher's own arithmetic against Crypto++'s Integer.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <string>

#include "crypt_reciprocal.h"
#include "crypt_smpa.h"
#include "md5.h"
#include "rsa.h"
#include "rsa_test_keys.h"

namespace {

using CryptoPP::Integer;
using zddll_test::Bytes32;
using zddll_test::FromLittleEndian;
using zddll_test::SeededRandom;
using zddll_test::ToLittleEndian;

class CryptMathTest : public ::testing::Test {
 protected:
  void SetUp() override { std::fesetround(FE_TONEAREST); }
};

// Random moduli of 256 bits and of a few sizes down to 249 bits (top byte 1).
std::vector<Integer> Moduli(SeededRandom& random) {
  std::vector<Integer> moduli;
  for (unsigned bits : {256u, 256u, 256u, 255u, 252u, 249u}) {
    for (int i = 0; i < 3; ++i) {
      Bytes32 b = random.Number();
      Integer n = FromLittleEndian(b.data()) >> (256 - bits);
      n.SetBit(bits - 1);
      n.SetBit(0);
      moduli.push_back(n);
    }
  }
  return moduli;
}

TEST_F(CryptMathTest, PowmodMatchesIndependentExponentiation) {
  SeededRandom random(1);
  for (const Integer& n : Moduli(random)) {
    const Bytes32 nb = ToLittleEndian(n);
    for (int i = 0; i < 12; ++i) {
      const Integer x = FromLittleEndian(random.Number().data()) % n;
      Bytes32 e = random.Number();
      const int topBit = i % 3 == 0 ? 16 : 255;
      if (topBit == 16) e = {0x01, 0x00, 0x01};
      const Integer expected = a_exp_b_mod_c(x, FromLittleEndian(e.data()), n);
      Bytes32 result;
      zddll::numt_powmod(ToLittleEndian(x).data(), e.data(), topBit, nb.data(), result.data());
      ASSERT_EQ(FromLittleEndian(result.data()), expected) << "n=" << n << " x=" << x << " i=" << i;
    }
  }
}

TEST_F(CryptMathTest, PowmodEdgeOperands) {
  SeededRandom random(2);
  const Integer n = Moduli(random).front();
  const Bytes32 nb = ToLittleEndian(n);
  const Bytes32 allOnes = [] { Bytes32 b; b.fill(0xff); return b; }();
  for (const Integer& x : {Integer::Zero(), Integer::One(), n - 1, n - 2, n >> 1}) {
    for (const Bytes32& e : {Bytes32{}, Bytes32{1}, allOnes}) {
      Bytes32 result;
      zddll::numt_powmod(ToLittleEndian(x).data(), e.data(), 255, nb.data(), result.data());
      EXPECT_EQ(FromLittleEndian(result.data()), a_exp_b_mod_c(x, FromLittleEndian(e.data()), n)) << x;
    }
  }
}

TEST_F(CryptMathTest, MulmodMatchesIndependentProduct) {
  SeededRandom random(3);
  for (const Integer& n : Moduli(random)) {
    const Bytes32 nb = ToLittleEndian(n);
    zddll::SmpaContext ctx;
    zddll::smpa_init(ctx, zddll::kDigits);
    zddll::smpa_prediv(ctx, nb.data());
    for (int i = 0; i < 40; ++i) {
      const Integer a = i == 0 ? n - 1 : FromLittleEndian(random.Number().data()) % n;
      const Integer b = i == 0 ? n - 1 : FromLittleEndian(random.Number().data()) % n;
      const zddll::SmpaNumber r =
          zddll::smpa_mulmod(ctx, zddll::smpa_premul(ctx, zddll::smpa_in(ToLittleEndian(a).data())),
                             zddll::smpa_premul(ctx, zddll::smpa_in(ToLittleEndian(b).data())));
      Bytes32 out;
      zddll::smpa_out(r, out.data());
      ASSERT_EQ(FromLittleEndian(out.data()), a_times_b_mod_c(a, b, n)) << a << " * " << b << " mod " << n;
    }
  }
}

TEST_F(CryptMathTest, ConversionRoundTripsEveryByte) {
  SeededRandom random(4);
  for (int i = 0; i < 50; ++i) {
    Bytes32 in = random.Number();
    if (i == 0) in.fill(0xff);
    if (i == 1) in.fill(0x80);
    Bytes32 out;
    zddll::smpa_out(zddll::smpa_in(in.data()), out.data());
    ASSERT_EQ(out, in);
  }
}

TEST_F(CryptMathTest, ReciprocalIsExact) {
  SeededRandom random(5);
  Integer r = Integer::Power2(512);
  for (const Integer& n : Moduli(random)) {
    uint32_t mu[zddll::kReciprocalWords];
    zddll::BarrettReciprocal(ToLittleEndian(n).data(), mu);
    EXPECT_EQ(FromLittleEndian(reinterpret_cast<const uint8_t*>(mu), sizeof mu), r / n) << n;
  }
}

TEST(Md5Test, KnownDigests) {
  struct Case {
    std::string text;
    const char* hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},  // the length still fits the block
      {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},  // the length needs a second block
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    uint8_t digest[16];
    zddll::hash_data(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), digest);
    char hex[33];
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    EXPECT_STREQ(hex, c.hex) << c.text;
  }
}

TEST(RsaBlockTest, OnlyTheEmptyTextGetsADigest) {
  uint8_t block[32];
  zddll::BuildMessageBlock("", block);
  uint8_t emptyDigest[16];
  zddll::hash_data(nullptr, 0, emptyDigest);
  EXPECT_EQ(std::memcmp(block, emptyDigest, 16), 0);
  for (int i = 16; i < 32; ++i) EXPECT_EQ(block[i], 0) << i;

  for (const std::string& text : {std::string("abc"), std::string(16, 'q'), std::string(17, 'r'), std::string(31, 's')}) {
    zddll::BuildMessageBlock(text, block);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), text.size()), text);
    for (size_t i = text.size(); i < 32; ++i) EXPECT_EQ(block[i], 0) << text.size() << " " << i;
  }
}

TEST(RsaTextTest, CipherTextParsing) {
  struct Case {
    const char* text;
    std::vector<uint8_t> bytes;  // the leading bytes; the rest must be zero
  } cases[] = {
      {"P0a1b", {0x0a, 0x1b}},   {"0a1b", {0x0a, 0x1b}},   {"PFFab", {0xff, 0xab}},
      {"P123", {0x12, 0x03}},    {"Pg1", {0x00}},          {"P1g22", {0x01, 0x22}},
      {"PP12", {0x00, 0x02}},    {"", {}},
  };
  for (const Case& c : cases) {
    uint8_t number[32];
    zddll::ConvertFromPlainText(c.text, number);
    std::vector<uint8_t> expected = c.bytes;
    expected.resize(32, 0);
    EXPECT_EQ(std::vector<uint8_t>(number, number + 32), expected) << c.text;
  }
  // Bytes beyond the 32nd are ignored.
  const std::string cipher = std::string(1, 'P').append(64, 'e');
  uint8_t number[32];
  zddll::ConvertFromPlainText(cipher + "ff", number);
  for (uint8_t b : number) EXPECT_EQ(b, 0xee);
  EXPECT_EQ(zddll::ConvertToPlainText(number), cipher);
}

TEST_F(CryptMathTest, RsaRoundTripsWithGeneratedKeys) {
  SeededRandom random(6);
  for (int k = 0; k < 3; ++k) {
    const zddll_test::TestKey key = zddll_test::GenerateKey(random);
    zddll::RsaKey rsa;
    std::memcpy(rsa.modulus, key.modulus.data(), 32);
    std::memcpy(rsa.privateExponent, key.privateExponent.data(), 32);
    for (int i = 0; i < 10; ++i) {
      uint8_t m[32], c[32], back[32];
      zddll::BuildMessageBlock(std::string(static_cast<size_t>(i * 3), static_cast<char>('a' + i)), m);
      zddll::rsa_encrypt(rsa, m, c);
      EXPECT_EQ(FromLittleEndian(c), a_exp_b_mod_c(FromLittleEndian(m), Integer(65537), key.n));
      ASSERT_TRUE(zddll::rsa_decrypt(rsa, c, back));
      EXPECT_EQ(std::memcmp(back, m, 32), 0);
    }
    uint8_t m[32];
    EXPECT_FALSE(zddll::rsa_decrypt(rsa, rsa.modulus, m));  // n itself is not below n
  }
}

}  // namespace
