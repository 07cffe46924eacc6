// The module's unused helpers: cutting FIX and FIXML messages out of a byte
// stream, and CRC-32 of strings and files four ways.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "CCircularBuffer.h"
#include "CCrc32Dynamic.h"
#include <zortest/temp_dir.h>

namespace {

// Covers framing only: two whole messages and the head of a third are queued (26 + 23 + 14 = 63 of
// 256 bytes) and taken off one at a time.
TEST(CircularBuffer, CutsWholeFixAndFixmlMessagesAndKeepsTheRest) {
  CCircularBuffer buffer(256);
  // The literals are split after each \x01 because a hex escape swallows following hex digits:
  // "\x019" would be the single byte 0x19.
  const std::string fix = "8=FIX.4.1\x01" "9=5\x01" "35=0\x01" "10=161\x01";
  const std::string fixml = "<FIXML><Order/></FIXML>";
  ASSERT_TRUE(buffer.Append(fix.data(), static_cast<LONG>(fix.size())));
  ASSERT_TRUE(buffer.Append(fixml.data(), static_cast<LONG>(fixml.size())));
  ASSERT_TRUE(buffer.Append("8=FIX.4.1\x01" "10=0", 14));  // checksum not closed yet
  LONG n = buffer.NextFIXTokenSize();
  ASSERT_EQ(n, static_cast<LONG>(fix.size()));
  EXPECT_EQ(std::string(buffer.ReadPosition(), n), fix);
  // Consume moves the read position on; without it the next size would be that of the same message
  // again.
  buffer.Consume(n);
  n = buffer.NextFIXTokenSize();
  ASSERT_EQ(n, static_cast<LONG>(fixml.size()));
  buffer.Consume(n);
  EXPECT_EQ(buffer.NextFIXTokenSize(), 0) << "an incomplete message stays";
  EXPECT_EQ(buffer.Unread(), 14);
  ASSERT_TRUE(buffer.Append("1\x01", 2));
  // The 14 bytes kept plus these 2 now make one whole message of 16.
  EXPECT_EQ(buffer.NextFIXTokenSize(), 16);
  CCircularBuffer small(4);
  EXPECT_FALSE(small.Append("12345", 5));
}

TEST(CircularBuffer, RefusesALengthBeyondAnyRoomWithoutOverflowing) {
  CCircularBuffer buffer(8);
  ASSERT_TRUE(buffer.Append("ab", 2));
  // Adding this length to the 2 bytes held would overflow a LONG, so the refusal cannot rest on a
  // plain sum.
  EXPECT_FALSE(buffer.Append("x", std::numeric_limits<LONG>::max()));
  EXPECT_EQ(buffer.Unread(), 2);
}

TEST(Crc32Dynamic, StandardValuesFromStringsAndFilesAlike) {
  CCrc32Dynamic crc;
  // Starts at 1, so the 0 below shows that the failing call writes its result too.
  DWORD value = 1;
  EXPECT_EQ(crc.StringCrc32("123456789", value), CCrc32Dynamic::kErrorCrc) << "no table yet";
  EXPECT_EQ(value, 0u);
  crc.Init();
  EXPECT_EQ(crc.StringCrc32("123456789", value), 0u);
  EXPECT_EQ(value, 0xCBF43926u);
  EXPECT_EQ(crc.StringCrc32("", value), 0u);
  EXPECT_EQ(value, 0u);

  zortest::TempDir dir;
  std::string text;
  for (int i = 0; i < 3000; ++i) text += static_cast<char>('a' + i % 26);  // more than one block
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(dir / "data.bin", std::ios::binary) << text;
  // Known values: the checksums are stored and sent, so they must never change.
  DWORD expected = 0;
  crc.StringCrc32(text.c_str(), expected);
  EXPECT_EQ(expected, 0xEC2E699Au);
  crc.StringCrc32("The quick brown fox jumps over the lazy dog", value);
  EXPECT_EQ(value, 0x414FA339u);
  const std::string path = dir / "data.bin";
  for (auto read : {&CCrc32Dynamic::FileCrc32Streams, &CCrc32Dynamic::FileCrc32Win32, &CCrc32Dynamic::FileCrc32Filemap,
                    &CCrc32Dynamic::FileCrc32Assembly}) {
    DWORD got = 0;
    EXPECT_EQ((crc.*read)(path.c_str(), got), 0u);
    EXPECT_EQ(got, expected);
    // A file that cannot be opened must give a non-zero error from each reader.
    EXPECT_NE((crc.*read)((dir / "missing").c_str(), got), 0u);
  }
  // Free drops the table, so the object is back to refusing as before Init.
  crc.Free();
  EXPECT_EQ(crc.FileCrc32Win32(path.c_str(), value), CCrc32Dynamic::kErrorCrc);
}

}  // namespace
