// The screen size setting and its default.
#include <gtest/gtest.h>

#include <cstdlib>

#include "win/screen.h"

namespace {

TEST(ScreenTest, SizeComesFromTheSettingOrTheDefault) {
  // The separator may be a small or a capital x. A malformed setting is dropped as a whole:
  // "1280x" does not give a width of 1280 with a default height, and zero, negative or trailing
  // parts also lead to 1920 by 1080.
  struct Case {
    const char* setting;  // null: unset
    int width, height;
  } cases[] = {
      {nullptr, 1920, 1080}, {"1280x1024", 1280, 1024}, {"800X600", 800, 600}, {"abc", 1920, 1080},
      {"0x600", 1920, 1080}, {"1280x", 1920, 1080},       {"12x34x5", 1920, 1080}, {"-5x7", 1920, 1080},
  };
  for (const Case& c : cases) {
    // The setting changes between rows of one process, so the size has to be worked out anew at
    // each call and not remembered from the first.
    if (c.setting) setenv("ZOR_SCREEN_SIZE", c.setting, 1);
    else unsetenv("ZOR_SCREEN_SIZE");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.width) << (c.setting ? c.setting : "unset");
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.height) << (c.setting ? c.setting : "unset");
  }
  // This index is neither width nor height, and it answers 0 and not a screen size.
  EXPECT_EQ(GetSystemMetrics(42), 0);
}

// The screen the windows go to gives its size, unless the setting says
// otherwise; a source with no screen leaves the default.
bool Screen1280(int* width, int* height) {
  *width = 1280, *height = 800;
  return true;
}
// Returning false says that there is no size to give. The outputs are left untouched, so the
// caller must not use them.
bool NoScreen(int*, int*) { return false; }

TEST(ScreenTest, AScreenGivesItsSizeUnlessTheSettingSaysOtherwise) {
  // The rows fix the order of precedence: a valid setting, then the source, then the default.
  // "junk" with a screen gives 1280 by 800, so an unusable setting falls through to the source and
  // not straight to 1920 by 1080.
  const struct {
    ZORSCREENSIZEPROC source;
    const char* setting;
    int width, height;
  } cases[] = {
      {Screen1280, nullptr, 1280, 800}, {Screen1280, "1024x768", 1024, 768}, {Screen1280, "junk", 1280, 800},
      {NoScreen, nullptr, 1920, 1080},  {nullptr, nullptr, 1920, 1080},
  };
  for (const auto& c : cases) {
    ZorSetScreenSizeSource(c.source);
    if (c.setting) setenv("ZOR_SCREEN_SIZE", c.setting, 1);
    else unsetenv("ZOR_SCREEN_SIZE");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.width) << (c.setting ? c.setting : "unset");
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.height) << (c.setting ? c.setting : "unset");
  }
  // Leaves no source behind for later tests, whichever row of the table happens to come last.
  ZorSetScreenSizeSource(nullptr);
}

}  // namespace
