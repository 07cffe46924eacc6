// A Java program logs through the library's Java entry.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "log_fixture.h"
#include <zortest/peer_process.h>

namespace {

using zortest::LogTest;

TEST_F(LogTest, JavaProgramLogsThroughTheLibrary) {
#ifndef ZDDLL_JAVA
  GTEST_SKIP() << "no JDK on this machine";
#else
  if (*ZDDLL_PRELOAD) {
    ::setenv("LD_PRELOAD", ZDDLL_PRELOAD, 1);
    // The JVM uses these signals itself, and keeps what it allocates.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1",
             1);
  }
  zortest::PeerProcess java(ZDDLL_JAVA, {"-Xshare:off", "-Djava.library.path=" ZDDLL_LIB_DIR, "-cp",
                                         ZDDLL_JAVA_CLASSES, "zddllLogger.Probe", "2", "from java"});
  ASSERT_TRUE(java.Started());
  java.ReadToEnd(60000);
  EXPECT_EQ(java.Wait(), 0);
  ::unsetenv("LD_PRELOAD");
  std::string lines;
  for (const auto& entry : std::filesystem::directory_iterator(work() + "/LOGS")) {
    lines += zortest::ReadFile(entry.path());
  }
  EXPECT_NE(lines.find("\tjava\t-T-\tfrom java\n"), std::string::npos) << lines;
#endif
}

}  // namespace
