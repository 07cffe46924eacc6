// The process's exit while another thread still measures and draws text:
// the text libraries' shared data is not freed under that thread.
#include <gtest/gtest.h>

#include <zortest/subprocess.h>

namespace {

TEST(DrawingAtExit, AThreadStillDrawingTextWhileTheProcessExitsUsesNothingFreed) {
  zortest::SubprocessOptions options;
  options.mergeStderr = true;
  zortest::Subprocess helper({std::string(ZOR_BIN_DIR) + "/zorui_exit_drawing_helper"}, options);
  EXPECT_EQ(helper.Finish(), 0) << helper.Output();
  EXPECT_TRUE(helper.Saw("Exiting while drawing")) << helper.Output();
  EXPECT_FALSE(helper.Saw("Sanitizer")) << helper.Output();
}

}  // namespace
