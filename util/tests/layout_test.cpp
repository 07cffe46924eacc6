// zor_getBestLayout on a temporary folder of layout files and a set screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <zortest/temp_dir.h>
#include "zddll.h"

namespace {

class LayoutTest : public ::testing::Test {
 protected:
  void Files(const std::vector<std::string>& names) {
    for (const std::string& n : names) std::ofstream(dir_ + "/" + n) << "layout";
  }
  // The chosen layout's name (without the folder), or "" when none.
  std::string Best(const char* screen, const char* base, int* length = nullptr) {
    setenv("ZOR_SCREEN_SIZE", screen, 1);
    char out[MAX_PATH];
    std::memset(out, 'Z', sizeof out);
    const int n = zor_getBestLayout(dir_.c_str(), base, out);
    if (length) *length = n;
    if (n == 0) {
      EXPECT_EQ(out[0], 'Z') << "out must stay untouched";
      return "";
    }
    const std::string path(out);
    EXPECT_EQ(static_cast<size_t>(n), path.size());
    EXPECT_EQ(path.rfind(dir_ + "/", 0), 0u) << path;
    return path.substr(dir_.size() + 1);
  }

  zortest::TempDir temp_;
  std::string dir_ = temp_.path();
};

TEST_F(LayoutTest, LargestLayoutThatFitsTheScreen) {
  struct Case {
    std::vector<std::string> files;
    const char* screen;
    const char* base;
    const char* best;  // "" when nothing fits
  } cases[] = {
      {{"Main1024x768.crv", "Main1280x1024.crv", "Main1600x1200.crv"}, "1280x1024", "Main", "main1280x1024.crv"},
      // Enumerated in name order: 1280x1024 first; 1600x900 is wider but lower.
      {{"Main1280x1024.crv", "Main1600x900.crv"}, "1920x1080", "Main", "main1280x1024.crv"},
      // " 1600x900" sorts first; 1280x1024 is narrower but higher.
      {{"Main 1600x900.crv", "Main1280x1024.crv"}, "1920x1080", "Main", "main 1600x900.crv"},
      {{"main1280x1024.crv"}, "1920x1080", "MAIN", "main1280x1024.crv"},
      {{"Main800X600.crv"}, "800x600", "Main", "main800x600.crv"},
      {{"Other1280x1024.crv", "Main640x480.crv"}, "1920x1080", "Main", "main640x480.crv"},
      {{"Other1280x1024.crv"}, "1920x1080", "Main", ""},
      // Equal sizes: the later candidate wins.
      {{"Main1024x768.crv", "Main1024x768b.crv"}, "1920x1080", "Main", "main1024x768b.crv"},
      {{"Main0x600.crv", "Main-800x600.crv", "Mainx600.crv", "Main800.crv", "Main800x-1.crv", "Main800x0.crv"},
       "1920x1080", "Main", ""},
      {{"Main1600x1200.crv", "Main2560x1440.crv"}, "1280x1024", "Main", ""},
      {{"Main99999999999x600.crv", "Main640x480.crv"}, "1920x1080", "Main", "main640x480.crv"},
      {{"Main1024x768.txt"}, "1920x1080", "Main", ""},
  };
  int folder = 0;
  for (const Case& c : cases) {
    dir_ = temp_ / std::to_string(++folder);
    ASSERT_EQ(mkdir(dir_.c_str(), 0700), 0);
    Files(c.files);
    EXPECT_EQ(Best(c.screen, c.base), c.best) << c.files.front() << " on " << c.screen;
  }
}

TEST_F(LayoutTest, FoldersCountAsCandidatesAndTheFolderMayEndInSlash) {
  ASSERT_EQ(mkdir((dir_ + "/Main800x600.crv").c_str(), 0700), 0);
  dir_ += "/";
  setenv("ZOR_SCREEN_SIZE", "1024x768", 1);
  char out[MAX_PATH];
  ASSERT_GT(zor_getBestLayout(dir_.c_str(), "Main", out), 0);
  EXPECT_EQ(std::string(out), dir_ + "main800x600.crv");  // one "/" between folder and name
}

TEST_F(LayoutTest, MissingFolderLeavesOutUntouched) {
  dir_ += "/missing";
  EXPECT_EQ(Best("1920x1080", "Main"), "");
}

// The result must fit MAX_PATH bytes with its terminating zero.
TEST_F(LayoutTest, ResultLongerThanMaxPathIsRefused) {
  std::string deep = dir_;
  while (deep.size() < 180) {
    deep += "/dddddddddd";
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  dir_ = deep;
  const size_t fixed = dir_.size() + 1 + std::string("m1280x1024").size() + std::string(".crv").size();
  Files({"m1280x1024" + std::string(MAX_PATH - 1 - fixed, 'a') + ".crv"});
  int length = 0;
  EXPECT_NE(Best("1920x1080", "m", &length), "");
  EXPECT_EQ(length, MAX_PATH - 1);  // just fits

  Files({"m1280x1024" + std::string(MAX_PATH - fixed, 'b') + ".crv"});  // one longer, and later in order
  setenv("ZOR_SCREEN_SIZE", "1920x1080", 1);
  char out[MAX_PATH];
  std::memset(out, 'Z', sizeof out);
  EXPECT_EQ(zor_getBestLayout(dir_.c_str(), "m", out), 0);
  EXPECT_EQ(out[0], 'Z');
}

}  // namespace
