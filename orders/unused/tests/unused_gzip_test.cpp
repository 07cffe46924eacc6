/*
 * Exercises the gzip file classes on real files in a temporary folder. Most results are checked
 * twice, through the classes and through Gunzip, which reads the file with zlib alone, so a
 * matching mistake in writing and reading would still show. The mirror tests start from Existing,
 * a seeded file with known contents and permissions, and use TempFiles to see whether a temporary
 * is present at each stage. The last test takes the same path through CGzipDocument.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CGzipDocument.h"
#include "CGzipFile.h"
#include "CGzipMirrorFile.h"
#include <zortest/file_text.h>
#include <zortest/temp_dir.h>

namespace {

using zortest::ReadFileText;
using zortest::WriteFileText;

// The file's text through zlib's own inflate (every gzip member in turn).
std::string Gunzip(const std::string& path) {
  const std::string packed = ReadFileText(path);
  std::string out;
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer in place of its own
  // wrapper.
  EXPECT_EQ(inflateInit2(&z, 16 + MAX_WBITS), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  char buffer[4096];
  while (z.avail_in > 0) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    const int result = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
    if (result == Z_STREAM_END) {
      // An appended file holds several members one after another. The reset prepares for the next
      // header, while next_in and avail_in stay where the last member ended.
      inflateReset(&z);
    } else if (result != Z_OK) {
      ADD_FAILURE() << "not a gzip stream: " << result;
      break;
    }
  }
  inflateEnd(&z);
  return out;
}

// Finds leftovers by the "MFC" prefix that GetTempName gives its files, so the test files
// themselves must not start with it.
std::vector<std::string> TempFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("MFC", 0) == 0) names.push_back(name);
  }
  return names;
}

TEST(CGzipFile, WrittenBytesReadBackAndTheFileIsGzip) {
  zortest::TempDir dir;
  const std::string path = dir / "data.gz";
  std::string bytes;
  // 7 and 256 share no factor, so every byte value occurs, line ends and zero included. The
  // pattern repeats each 256 bytes, which lets it compress well enough for the length check below.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 % 256);
  {
    CGzipFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    out.WriteString("tail\n");
    // Without the flush, compressed bytes could still sit in zlib's buffers and the length on disk
    // would say little.
    out.Flush();
    EXPECT_EQ(out.GetLength(), std::filesystem::file_size(path));  // compressed, on disk
    EXPECT_LT(out.GetLength(), bytes.size());
    out.Close();
  }
  const std::string disk = ReadFileText(path);
  ASSERT_GE(disk.size(), 2u);
  // The two bytes that open every gzip member.
  EXPECT_EQ(static_cast<unsigned char>(disk[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(disk[1]), 0x8b);
  EXPECT_EQ(Gunzip(path), bytes + "tail\n");  // binary despite typeText: no line end changes

  CGzipFile in(path.c_str(), CFile::modeRead);
  std::string back(bytes.size(), '\0');
  EXPECT_EQ(in.Read(back.data(), static_cast<UINT>(back.size())), bytes.size());
  EXPECT_EQ(back, bytes);
  // Positions count uncompressed bytes, unlike GetLength.
  EXPECT_EQ(in.GetPosition(), bytes.size());
  // Skips the "ta" of "tail\n", so three bytes remain; the read of eight below returns those three
  // and is not an error.
  EXPECT_EQ(in.Seek(2, CFile::current), static_cast<LONG>(bytes.size() + 2));
  char rest[8] = {};
  EXPECT_EQ(in.Read(rest, sizeof rest), 3u);
  EXPECT_STREQ(rest, "il\n");
  EXPECT_EQ(in.Read(rest, sizeof rest), 0u);
  // Going backwards works on a read stream because zlib rewinds and inflates again up to the
  // wanted offset.
  EXPECT_EQ(in.Seek(1, CFile::begin), 1);
  EXPECT_THROW(in.Seek(0, CFile::end), CFileException);  // zlib cannot seek from the end
  in.Close();
}

TEST(CGzipFile, ReadStringJoinsPiecesAndDropsOneNewline) {
  zortest::TempDir dir;
  const std::string path = dir / "lines.gz";
  // Lengths 127, 128 and 129 sit around a power of two and 300 goes well past it, to catch a
  // character lost or doubled where pieces join. The lone "\r" must survive, since only the
  // newline is removed.
  const std::vector<std::string> lines = {"", "short", std::string(127, 'a'), std::string(128, 'b'),
                                          std::string(129, 'c'), std::string(300, 'd'), "\r", "last without newline"};
  {
    CGzipFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    // The last line gets no newline, yet must still be returned as a line. The empty first line
    // must return TRUE, which sets it apart from the end of the stream.
    for (size_t i = 0; i < lines.size(); ++i) out.WriteString((lines[i] + (i + 1 < lines.size() ? "\n" : "")).c_str());
    out.Close();
  }
  CGzipFile in(path.c_str(), CFile::modeRead);
  std::string line;
  for (const std::string& expected : lines) {
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, expected);
  }
  EXPECT_FALSE(in.ReadString(line));
  // The line is emptied at the end, so the previous text cannot be taken for a new line.
  EXPECT_EQ(line, "");
  char piece[8];
  EXPECT_EQ(in.ReadString(piece, sizeof piece), nullptr);
}

TEST(CGzipFile, OpenModesTable) {
  zortest::TempDir dir;
  const std::string path = dir / "f.gz";
  struct Row {
    const char* name;
    UINT flags;
    bool opens;
    // Null for the rows that do not open; the loop moves on before using it.
    const char* afterWriting;  // what the file holds after writing "new" (opened for writing)
  };
  const Row rows[] = {
      {"create truncates", CFile::modeCreate | CFile::modeWrite, true, "new"},
      {"create without truncation appends a member", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true,
       "oldnew"},
      {"write without create appends", CFile::modeWrite, true, "oldnew"},
      {"create read-write writes", CFile::modeCreate | CFile::modeReadWrite, true, "new"},
      {"read-write without create: zlib cannot do both", CFile::modeReadWrite, false, nullptr},
      {"create read-only asks for w+", CFile::modeCreate, false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    {
      // Seeded afresh for each row, since the rows before it change the file. "oldnew" is
      // therefore two gzip members, the seed's and the appended one.
      CGzipFile seed(path.c_str(), CFile::modeCreate | CFile::modeWrite);
      seed.WriteString("old");
      seed.Close();
    }
    CGzipFile file;
    CFileException error;
    ASSERT_EQ(file.Open(path.c_str(), row.flags, &error), row.opens ? TRUE : FALSE);
    if (!row.opens) {
      // A refused Open must not keep the descriptor it opened before zlib turned the mode down.
      EXPECT_EQ(file.m_hFile, CFile::hFileNull);
      EXPECT_NE(error.m_cause, CFileException::none);
      EXPECT_EQ(error.m_strFileName, path);
      continue;
    }
    file.WriteString("new");
    file.Close();
    EXPECT_EQ(Gunzip(path), row.afterWriting);
  }
  CGzipFile reader;
  CFileException error;
  EXPECT_FALSE(reader.Open((dir / "missing.gz").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  // The constructor has no result to return, so the same failure arrives as an exception.
  EXPECT_THROW(CGzipFile((dir / "missing.gz").c_str(), CFile::modeRead), CFileException);
}

TEST(CGzipFile, StreamErrorsRaiseTheFileException) {
  zortest::TempDir dir;
  const std::string path = dir / "f.gz";
  CGzipFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  char buffer[4];
  // The stream is open for writing only. The failed read must not spoil it, because the writes
  // further down use the same object.
  EXPECT_THROW(file.Read(buffer, sizeof buffer), CFileException);
  EXPECT_THROW(file.SetLength(0), CNotSupportedException);
  EXPECT_THROW(file.Duplicate(), CNotSupportedException);
  EXPECT_THROW(file.LockRange(0, 1), CNotSupportedException);
  EXPECT_THROW(file.UnlockRange(0, 1), CNotSupportedException);
  file.WriteString(std::string(5000, 'x').c_str());
  file.Close();

  // A stream cut short reads as far as it goes; closing it reports the damage.
  const std::string packed = ReadFileText(path);
  // A gzip trailer is eight bytes, a checksum and then the length. Dropping four removes just the
  // length, so all the compressed data is still there and 5000 characters can be read.
  WriteFileText(path, packed.substr(0, packed.size() - 4));
  CGzipFile cut(path.c_str(), CFile::modeRead);
  std::string all(6000, '\0');
  EXPECT_EQ(cut.Read(all.data(), static_cast<UINT>(all.size())), 5000u);
  std::string line;
  // The damage looks like an ordinary end of stream here; only Close tells the two apart.
  EXPECT_FALSE(cut.ReadString(line));
  try {
    cut.Close();
    ADD_FAILURE() << "a damaged stream closed cleanly";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::invalidFile);
  }
  // The descriptor is released even though Close threw.
  EXPECT_EQ(cut.m_hFile, CFile::hFileNull);
}

// A finished file for the mirror tests to replace. Mode 0640 differs from the 0600 that mkstemps
// gives a new file, so finding 0640 on the temporary proves that the permissions were copied.
struct Existing {
  zortest::TempDir dir;
  std::string path = dir / "doc.gz";
  Existing() {
    CGzipFile seed(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    seed.WriteString("original");
    seed.Close();
    ::chmod(path.c_str(), 0640);
  }
  mode_t Mode() const {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Drops the file type bits and keeps the permission bits.
    return st.st_mode & 07777;
  }
};

TEST(CGzipMirrorFile, ReplacesTheOriginalOnlyAtClose) {
  Existing doc;
  CGzipMirrorFile file;
  ASSERT_TRUE(file.Open(doc.path.c_str(), CFile::modeCreate | CFile::modeWrite));
  file.WriteString("replacement");
  // Pushes the new text out to disk, so the check that the original is unchanged does not pass
  // merely because the data was still buffered.
  file.Flush();
  const std::vector<std::string> temps = TempFiles(doc.dir.path());
  ASSERT_EQ(temps.size(), 1u);
  EXPECT_EQ(temps[0].substr(temps[0].size() - 4), ".TMP");
  struct stat st {};
  ::stat((doc.dir / temps[0]).c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // the original's permissions, from the start
  EXPECT_EQ(Gunzip(doc.path), "original");
  file.Close();
  EXPECT_EQ(Gunzip(doc.path), "replacement");
  EXPECT_EQ(doc.Mode(), 0640u);
  EXPECT_TRUE(TempFiles(doc.dir.path()).empty());
}

TEST(CGzipMirrorFile, AbortOrAFailedReplaceKeepsTheOriginal) {
  // "destroyed open" has no branch of its own: the object simply leaves the inner scope while
  // open, and its destructor does the work.
  for (const char* how : {"abort", "destroyed open", "replace fails"}) {
    SCOPED_TRACE(how);
    Existing doc;
    {
      CGzipMirrorFile file;
      ASSERT_TRUE(file.Open(doc.path.c_str(), CFile::modeCreate | CFile::modeWrite));
      file.WriteString("half written");
      if (std::string(how) == "abort") file.Abort();
      if (std::string(how) == "replace fails") {
        // The original's place is taken by a folder that holds something.
        std::filesystem::rename(doc.path, doc.dir / "kept.gz");
        // rename cannot put a plain file over a folder, so Close fails at its last step, after the
        // stream itself ended well.
        std::filesystem::create_directories(doc.path + "/inside");
        EXPECT_THROW(file.Close(), CFileException);
        std::filesystem::remove_all(doc.path);
        // Puts the original back at its path, so the checks after the scope are the same for all
        // three cases.
        std::filesystem::rename(doc.dir / "kept.gz", doc.path);
      }
    }
    EXPECT_EQ(Gunzip(doc.path), "original");
    EXPECT_TRUE(TempFiles(doc.dir.path()).empty());
  }
}

TEST(CGzipMirrorFile, WritesDirectlyWhenNothingIsReplaced) {
  Existing doc;
  {
    // No temporary may show up while the file is open, which is how the direct route is
    // recognised.
    CGzipMirrorFile append;  // keeping the contents: appending to the original itself
    ASSERT_TRUE(append.Open(doc.path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_TRUE(TempFiles(doc.dir.path()).empty());
    append.WriteString("+more");
    append.Close();
  }
  EXPECT_EQ(Gunzip(doc.path), "original+more");
  // Nothing exists at this path, so there is no original to protect and the file is made in place.
  const std::string fresh = doc.dir / "fresh.gz";
  CGzipMirrorFile create;
  ASSERT_TRUE(create.Open(fresh.c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_TRUE(TempFiles(doc.dir.path()).empty());
  create.WriteString("fresh");
  create.Close();
  EXPECT_EQ(Gunzip(fresh), "fresh");
}

TEST(CGzipMirrorFile, TempNamesAreUniqueInTheFilesFolder) {
  zortest::TempDir dir;
  const std::string a = CGzipMirrorFile::GetTempName((dir / "x.gz").c_str(), true);
  const std::string b = CGzipMirrorFile::GetTempName((dir / "x.gz").c_str(), true);
  // Without create the name is reserved by making the file and then removing it, hence a name but
  // no file.
  const std::string c = CGzipMirrorFile::GetTempName((dir / "x.gz").c_str(), false);
  EXPECT_NE(a, b);
  EXPECT_EQ(std::filesystem::path(a).parent_path(), std::filesystem::path(dir.path()));
  EXPECT_EQ(std::filesystem::path(a).filename().string().rfind("MFC", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_TRUE(std::filesystem::exists(b));
  EXPECT_FALSE(c.empty());
  EXPECT_FALSE(std::filesystem::exists(c));
  // The folder does not exist, so no file can be made in it and the name comes back empty.
  EXPECT_EQ(CGzipMirrorFile::GetTempName((dir / "no/such/x.gz").c_str(), true), "");
}

TEST(CGzipDocument, GetFileGivesASafelySavedGzipFile) {
  Existing doc;
  CGzipDocument document;
  CFileException error;
  EXPECT_EQ(document.GetFile((doc.dir / "missing.gz").c_str(), CFile::modeRead, &error), nullptr);
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  CFile* file = document.GetFile(doc.path.c_str(), CFile::modeCreate | CFile::modeWrite, &error);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(dynamic_cast<CGzipMirrorFile*>(file), nullptr);
  file->Write("saved", 5);
  // The text is still in the temporary; the original changes only with the release below.
  EXPECT_EQ(Gunzip(doc.path), "original");
  // FALSE asks for a normal close and not an abort, so this is where the rename happens.
  document.ReleaseFile(file, FALSE);
  EXPECT_EQ(Gunzip(doc.path), "saved");
}

}  // namespace
