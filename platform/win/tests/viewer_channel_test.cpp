// The viewer channel: finding the viewer window, posting texts and the quit
// message, one viewer per window class.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <zortest/temp_dir.h>
#include "win/runtime_dir.h"
#include "win/viewer_channel.h"

namespace {

class ViewerChannelTest : public ::testing::Test {
 protected:
  // Points the runtime folder at a fresh temporary directory, so the viewers of one test are not
  // seen by another.
  void SetUp() override { dir_.UseForRegistry(); }
  zortest::TempDir dir_;
};

TEST_F(ViewerChannelTest, PostedTextsAndQuitArriveInOrder) {
  EXPECT_FALSE(ZorFindViewerWindow("ZDMsgs"));
  EXPECT_FALSE(ZorPostViewerText("ZDMsgs", "x", 1));
  {
    // The inner scope ends the viewer's life, so the check after it can expect the window to be
    // gone.
    ZorViewerWindow viewer;
    ASSERT_TRUE(viewer.Create("ZDMsgs"));
    struct stat st;
    ASSERT_EQ(::stat((dir_ / "run/ZDMsgs").c_str(), &st), 0);
    // Only the owner may read or write the socket.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(ZorFindViewerWindow("ZDMsgs"));
    ZorViewerWindow second;
    // The class name is taken for as long as the first viewer lives.
    EXPECT_FALSE(second.Create("ZDMsgs"));

    const std::string text = "3|[host]\thello";
    ASSERT_TRUE(ZorPostViewerText("ZDMsgs", text.data(), text.size()));
    ASSERT_TRUE(ZorPostViewerQuit("ZDMsgs"));
    std::string got;
    EXPECT_EQ(viewer.Receive(&got, 10000), ZorViewerWindow::Event::Text);
    EXPECT_EQ(got, text);
    EXPECT_EQ(viewer.Receive(&got, 10000), ZorViewerWindow::Event::Quit);
    // A zero timeout only polls; it shows that one text and one quit were queued and nothing more.
    EXPECT_EQ(viewer.Receive(&got, 0), ZorViewerWindow::Event::Timeout);
  }
  // The window went with its viewer.
  EXPECT_FALSE(ZorFindViewerWindow("ZDMsgs"));
}

TEST_F(ViewerChannelTest, ViewerNoticesItsSocketWasRemoved) {
  ZorViewerWindow viewer;
  ASSERT_TRUE(viewer.Create("ZDMsgs"));
  // Removes the socket behind the viewer's back. Receive must then report Gone, not Timeout, even
  // with no time to wait.
  ASSERT_EQ(::unlink((dir_ / "run/ZDMsgs").c_str()), 0);
  std::string got;
  EXPECT_EQ(viewer.Receive(&got, 0), ZorViewerWindow::Event::Gone);
}

// The class name becomes a file name under the run folder, so a name with a slash could point
// elsewhere and is refused.
TEST_F(ViewerChannelTest, ClassNamesCannotLeaveTheRuntimeFolder) {
  ZorViewerWindow viewer;
  EXPECT_FALSE(viewer.Create("../ZDMsgs"));
  EXPECT_FALSE(viewer.Create(""));
  EXPECT_FALSE(ZorPostViewerQuit("a/b"));
}

TEST_F(ViewerChannelTest, RuntimeFolderMustBePrivate) {
  EXPECT_EQ(ZorRuntimeDir(), dir_ / "run");
  // Group access is enough for the folder to be refused, and then no viewer can be created in it.
  ASSERT_EQ(::chmod((dir_ / "run").c_str(), 0770), 0);
  EXPECT_EQ(ZorRuntimeDir(), "");
  ZorViewerWindow viewer;
  EXPECT_FALSE(viewer.Create("ZDMsgs"));
}

}  // namespace
