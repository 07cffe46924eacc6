// Program and module names; starting a program without a shell.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <zortest/temp_dir.h>
#include "win/process.h"

namespace {

TEST(ProcessTest, NamesTheProgramAndItsModules) {
  char buf[4096];
  // A result above zero counts as success here. The count is the number of characters written, as
  // the four-byte call at the end of this test shows.
  ASSERT_GT(ZorGetProgramName(buf, sizeof buf), 0u);
  EXPECT_STREQ(buf, "zorwin_core_test");
  ASSERT_GT(ZorGetProgramPath(buf, sizeof buf), 0u);
  // The searched text is 17 characters long, slash included, so a match at size minus 17 means
  // that the path ends in it. A match further forward, such as a folder of that name, would fail.
  EXPECT_EQ(std::string(buf).rfind("/zorwin_core_test"), std::string(buf).size() - 17);
  ASSERT_GT(ZorGetModulePath(reinterpret_cast<const void*>(&ZorStartProgram), buf, sizeof buf), 0u);
  EXPECT_NE(std::string(buf).find("libzorwin.so"), std::string::npos);
  // Four bytes hold three characters and the terminating null. The name is cut to "zor", and the
  // result is the 3 characters stored, not the full length of 16.
  EXPECT_EQ(ZorGetProgramName(buf, 4), 3u);
  EXPECT_STREQ(buf, "zor");
}

TEST(ProcessTest, StartsAProgramInAFolderWithoutOurOpenFiles) {
  zortest::TempDir dir;
  int leak[2];
  ASSERT_EQ(::pipe(leak), 0);  // not close-on-exec: must still not reach the child
  const std::string check = "pwd; echo $ZOR_MARK; test -e /proc/self/fd/" + std::to_string(leak[0]) +
                            " && echo open || echo closed";
  ::setenv("ZOR_MARK", "inherited", 1);
  // Output goes to a file through the shell's own redirection in the folder.
  const std::string script = "{ " + check + "; } > out.txt";
  // The list ends in a null pointer and leaves out the program's own name: "-c" is the first
  // argument the shell has to act on.
  const char* scriptArgs[] = {"-c", script.c_str(), nullptr};
  int32_t pid = 0;
  ASSERT_TRUE(ZorStartProgram("/bin/sh", scriptArgs, dir.path().c_str(), &pid));
  int status = 0;
  // Waiting for the child first makes sure that out.txt is complete before it is read.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(dir / "out.txt");
  std::stringstream text;
  text << in.rdbuf();
  char real[4096];
  // The temporary folder may be reached through a symbolic link, so the expected text uses its
  // resolved path.
  ASSERT_NE(::realpath(dir.path().c_str(), real), nullptr);
  EXPECT_EQ(text.str(), std::string(real) + "\ninherited\nclosed\n");
  ::close(leak[0]);
  ::close(leak[1]);

  // A missing program and a missing working folder both show in the return value, so the caller
  // needs no wait on a child to learn of them.
  EXPECT_FALSE(ZorStartProgram((dir / "missing").c_str(), nullptr, nullptr, &pid));
  EXPECT_FALSE(ZorStartProgram("/bin/sh", nullptr, (dir / "no-such-folder").c_str(), &pid));
}

}  // namespace
