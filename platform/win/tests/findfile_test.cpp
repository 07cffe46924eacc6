// File enumeration and full paths on a temporary folder per test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <zortest/temp_dir.h>
#include "win/findfile.h"
#include "win/fullpath.h"

namespace {

using NameList = std::vector<std::string>;

// Gives each test its own temporary folder, with helpers to fill it and to list what a pattern
// finds.
class FindFileTest : public ::testing::Test {
 protected:
  // An ASSERT that fails in here ends this helper only, and the calling test goes on.
  void Touch(const std::string& name, const std::string& content = "") {
    const int fd = open((dir_ + "/" + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(fd);
  }

  // Every name the enumeration returns, in its order; empty when none.
  std::vector<std::string> Names(const std::string& pattern, DWORD* error = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern.c_str(), &data);
    // The error is stored only when the search cannot start, so a caller's variable keeps its
    // value after a successful listing.
    if (h == INVALID_HANDLE_VALUE) {
      if (error) *error = GetLastError();
      return names;
    }
    // FindFirstFileA has already filled in the first entry, so it is recorded before the next one
    // is asked for.
    do names.push_back(data.cFileName);
    while (FindNextFileA(h, &data));
    // Tells a listing that reached its end from one cut short by some other error.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return names;
  }

  zortest::TempDir temp_;
  // Initialised from temp_, which therefore has to be declared first.
  const std::string dir_ = temp_.path();
};


TEST_F(FindFileTest, WildcardsMatchWithoutRegardToCaseInNameOrder) {
  // Created out of order: the enumeration sorts by name.
  for (const char* name : {"x", "main1280x1024.CRV", "Other.txt", "noext", "a.b.c", "Main1024x768.crv", "ab"})
    Touch(name);
  struct Case {
    const char* pattern;
    NameList names;
  } cases[] = {
      {"*.crv", {"Main1024x768.crv", "main1280x1024.CRV"}},
      {"MAIN*", {"Main1024x768.crv", "main1280x1024.CRV"}},
      {"*1280X*.crv", {"main1280x1024.CRV"}},
      {"?", {".", "x"}},
      {"??", {"..", "ab"}},
      {"a.?.c", {"a.b.c"}},
      {"*.*", {".", "..", "Main1024x768.crv", "Other.txt", "a.b.c", "ab", "main1280x1024.CRV", "noext", "x"}},
      {"*o*t*", {"Other.txt", "noext"}},
      {"noext", {"noext"}},
  };
  // A question mark stands for exactly one character, and the dot entries count as names: "?"
  // finds "." and "x". The pattern "*.*" also finds names without a dot, such as noext.
  for (const Case& c : cases) EXPECT_EQ(Names(dir_ + "/" + c.pattern), c.names) << c.pattern;
}

// A folder without a match and a missing folder give different errors, and a search that has run
// out still has to be closed.
TEST_F(FindFileTest, FailuresSetTheLastError) {
  Touch("one.txt");
  DWORD error = 0;
  EXPECT_TRUE(Names(dir_ + "/*.crv", &error).empty());
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(Names(dir_ + "/missing/*.*", &error).empty());
  EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);

  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir_ + "/*.txt").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(FindNextFileA(h, &data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  EXPECT_FALSE(FindClose(h));  // a closed search is no longer a handle
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindNextFileA(h, &data));
}

// The upper-case pattern finds both lower-case names, and file.dat sorts before folder.dat, so the
// order of the checks is fixed.
TEST_F(FindFileTest, EntriesCarryAttributesAndSize) {
  Touch("file.dat", "12345");
  ASSERT_EQ(mkdir((dir_ + "/folder.dat").c_str(), 0700), 0);
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir_ + "/*.DAT").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "file.dat");
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  ASSERT_TRUE(FindNextFileA(h, &data));
  EXPECT_STREQ(data.cFileName, "folder.dat");
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
}

TEST_F(FindFileTest, PatternWithoutFolderSearchesTheCurrentDirectory) {
  Touch("here.crv");
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  EXPECT_EQ(Names("*.crv"), NameList{"here.crv"});
}

// None of the table's paths need exist. A ".." at the root stays at the root, and a result ending
// in a slash has no file part.
TEST_F(FindFileTest, FullPathsResolveAsText) {
  struct Case {
    const char* path;
    const char* full;
    const char* filePart;  // null: none
  } cases[] = {
      {"/a/b/../c", "/a/c", "c"}, {"/a/./b//c", "/a/b/c", "c"}, {"/..", "/", nullptr},
      {"/a/b/", "/a/b/", nullptr}, {"/x/*.crv", "/x/*.crv", "*.crv"}, {"/a/..", "/", nullptr},
  };
  for (const Case& c : cases) {
    char buf[MAX_PATH];
    // Starts out non-null, so a null afterwards shows that the call itself cleared it.
    char* part = reinterpret_cast<char*>(1);
    const DWORD n = GetFullPathNameA(c.path, sizeof buf, buf, &part);
    EXPECT_EQ(n, std::string(c.full).size()) << c.path;
    EXPECT_STREQ(buf, c.full) << c.path;
    if (c.filePart) {
      ASSERT_NE(part, nullptr) << c.path;
      EXPECT_STREQ(part, c.filePart) << c.path;
    } else {
      EXPECT_EQ(part, nullptr) << c.path;
    }
  }

  ASSERT_EQ(chdir(dir_.c_str()), 0);
  char cwd[4096];
  // The expected text comes from getcwd and not from dir_, as the two can differ when the folder
  // is reached through a symbolic link.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  char buf[4096];
  // No folder "sub" was created, yet the path resolves, because ".." simply removes the name
  // before it.
  ASSERT_GT(GetFullPathNameA("sub/../rel.crv", sizeof buf, buf, nullptr), 0u);
  EXPECT_EQ(std::string(buf), std::string(cwd) + "/rel.crv");
}

// The return value has two meanings: the length without the zero when the text fits, and the size
// needed with the zero when it does not. With 8 bytes, "/abc/de" fits exactly and gives 7, while
// "/abc/def" gives 9.
TEST_F(FindFileTest, FullPathTooLongForTheBufferAsksForTheSize) {
  char buf[8];
  // The filler shows that a call that does not fit leaves the first byte alone.
  std::memset(buf, 'Z', sizeof buf);
  EXPECT_EQ(GetFullPathNameA("/abc/defgh", sizeof buf, buf, nullptr), 11u);  // ten characters and the zero
  EXPECT_EQ(buf[0], 'Z');
  EXPECT_EQ(GetFullPathNameA("/abc/def", sizeof buf, buf, nullptr), 8u + 1);  // no room for the zero
  EXPECT_EQ(GetFullPathNameA("/abc/de", sizeof buf, buf, nullptr), 7u);
  EXPECT_STREQ(buf, "/abc/de");
  EXPECT_EQ(GetFullPathNameA("", sizeof buf, buf, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

}  // namespace
