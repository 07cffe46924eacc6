/*
 * Exercises CFile against real files in a temporary directory, then a CDocument that opens and
 * releases such files. Each test makes its own directory, so no test sees another's files. What
 * was written is checked with ReadFileText after the file has been closed or released, so the
 * checks do not depend on the CFile under test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "mfc/afxdoc.h"
#include "mfc/afxfile.h"
#include <zortest/file_text.h>
#include <zortest/temp_dir.h>

namespace {

using zortest::ReadFileText;
using zortest::WriteFileText;

TEST(CFile, OpenFlagsCreateTruncateOrKeep) {
  zortest::TempDir dir;
  const std::string path = dir / "f.bin";
  struct Row {
    UINT flags;
    const char* write;
    const char* expected;
  };
  // The rows share one path and run in order, each starting from what the last one left. "abc"
  // with its first byte overwritten gives "Xbc", then "YZ" gives "YZc", and the last row truncates
  // to nothing. Reordering them changes the expected texts.
  const Row rows[] = {
      {CFile::modeCreate | CFile::modeWrite, "abc", "abc"},
      {CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "X", "Xbc"},
      {CFile::modeWrite, "YZ", "YZc"},
      {CFile::modeCreate | CFile::modeWrite, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), row.flags));
    file.Write(row.write, static_cast<UINT>(std::string(row.write).size()));
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_EQ(ReadFileText(path), row.expected);
  }
}

TEST(CFile, FailuresNameTheCauseAndTheSystemError) {
  zortest::TempDir dir;
  CFileException error;
  CFile file;
  EXPECT_FALSE(file.Open((dir / "missing").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, ENOENT);
  EXPECT_EQ(error.m_strFileName, dir / "missing");
  // The opening constructor has no return value, so it reports failure by throwing. A missing
  // folder gives the same cause as a missing file.
  try {
    CFile thrown((dir / "no/such/folder").c_str(), CFile::modeCreate | CFile::modeWrite);
    ADD_FAILURE() << "opened";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  }
  WriteFileText(dir / "r.bin", "x");
  CFile readOnly((dir / "r.bin").c_str(), CFile::modeRead);
  try {
    readOnly.Write("y", 1);
    ADD_FAILURE() << "wrote to a read-only file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::invalidFile);
    EXPECT_EQ(e.m_lOsError, EBADF);
  }
}

TEST(CFile, ReadSeekLengthAndDuplicateShareTheFile) {
  zortest::TempDir dir;
  const std::string path = dir / "f.bin";
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
  file.Write("0123456789", 10);
  EXPECT_EQ(file.GetLength(), 10u);
  // Four back from the end of ten bytes is 6, so a read asking for eight bytes gets four. The
  // zeroed buffer supplies the terminator that the string comparison needs.
  EXPECT_EQ(file.Seek(-4, CFile::end), 6);
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "6789");
  file.SetLength(3);
  EXPECT_EQ(file.GetLength(), 3u);
  std::unique_ptr<CFile> copy(file.Duplicate());
  EXPECT_EQ(copy->Seek(0, CFile::begin), 0);
  EXPECT_EQ(file.GetPosition(), 0u);  // one file position for both
  file.LockRange(0, 3);
  file.UnlockRange(0, 3);
  copy->Close();
  file.Close();
  EXPECT_EQ(ReadFileText(path), "012");
}

TEST(CDocument, GetFileOpensAndReleaseFileClosesOrAbandons) {
  zortest::TempDir dir;
  CDocument document;
  CFileException error;
  EXPECT_EQ(document.GetFile((dir / "missing").c_str(), CFile::modeRead, &error), nullptr);
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  // Both ways of releasing must leave the written bytes on disk: abort gives up the file object,
  // not the data.
  for (const BOOL abort : {FALSE, TRUE}) {
    CFile* file = document.GetFile((dir / "doc").c_str(), CFile::modeCreate | CFile::modeWrite, &error);
    ASSERT_NE(file, nullptr);
    file->Write("doc", 3);
    document.ReleaseFile(file, abort);
    EXPECT_EQ(ReadFileText(dir / "doc"), "doc");
  }
}

}  // namespace
