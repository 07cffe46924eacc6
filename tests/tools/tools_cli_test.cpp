// Each tool answers --help with its usage and exit status 0, and names the
// argument it refuses; neither touches the home folder (the default registry
// lives there), the runtime folder (sockets) or the working folder (logs).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <zortest/temp_dir.h>
#include <zortest/subprocess.h>

namespace {

struct ToolCase {
  std::string name;
  std::vector<std::string> command;  // the program and the arguments before the options
  std::string usage;                 // the start of the --help text
  std::vector<std::string> bad;
  std::string refusal;  // what the program says about `bad`
};

std::vector<ToolCase> Cases() {
  const std::string bin = ZOR_BIN_DIR "/";
  return {
      {"zdmsg", {bin + "zdmsg"}, "usage: zdmsg", {"--bogus"}, "zdmsg: unknown option --bogus"},
      {"zormsg", {bin + "zormsg"}, "usage: zormsg", {"--to-fix", "--variant", "foo"},
       "zormsg: --variant takes session or order, not foo"},
      {"zorregsvr", {bin + "zorregsvr"}, "usage: zorregsvr", {"--bogus", "x.so"}, "zorregsvr: unknown option --bogus"},
      {"zorsim", {bin + "zorsim"}, "usage: zorsim", {"--bogus"}, "zorsim: unknown option --bogus"},
      {"zorsim_value", {bin + "zorsim"}, "usage: zorsim", {"--seconds", "x"}, "zorsim: bad value for --seconds: x"},
      {"zorart", {bin + "zorart"}, "usage: zorart", {"--bogus", "out.cpp"}, "zorart: unknown option --bogus"},
      {"zorhost", {bin + "zorhost"}, "usage: zorhost", {"--user"}, "zorhost: --user needs a value"},
      {"demo", {"/bin/bash", ZOR_SOURCE_DIR "/tools/demo.sh"}, "usage: tools/demo.sh", {ZOR_BUILD_DIR, "--seconds"},
       "demo: --seconds needs a value"},
  };
}

class ToolCommandLine : public ::testing::TestWithParam<ToolCase> {
 protected:
  // Runs the tool in a fresh home, runtime and working folder; answers its
  // exit status and leaves its output in `output`.
  int Run(const std::vector<std::string>& args) {
    for (const char* folder : {"home", "run", "work"}) std::filesystem::create_directories(dir / folder);
    // With no registry folder set, the registry would be made under the home folder.
    std::vector<std::string> argv{"/usr/bin/env", "-u", "ZOR_REGISTRY_DIR", "-u", "XDG_RUNTIME_DIR",
                                  "HOME=" + dir / "home", "ZOR_RUNTIME_DIR=" + dir / "run"};
    argv.insert(argv.end(), GetParam().command.begin(), GetParam().command.end());
    argv.insert(argv.end(), args.begin(), args.end());
    zortest::Subprocess tool(argv, {.folder = dir / "work", .mergeStderr = true});
    const int status = tool.Finish();
    output = tool.Output();
    return status;
  }
  std::vector<std::string> Touched() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
      if (entry.path().parent_path() != dir.path()) found.push_back(entry.path().string());
    return found;
  }

  zortest::TempDir dir;
  std::string output;
};

TEST_P(ToolCommandLine, HelpShowsTheUsageAndTouchesNothing) {
  EXPECT_EQ(Run({"--help"}), 0) << output;
  EXPECT_EQ(output.rfind(GetParam().usage, 0), 0u) << output;
  EXPECT_EQ(Touched(), std::vector<std::string>{});
}

TEST_P(ToolCommandLine, ABadArgumentIsNamedAndTouchesNothing) {
  EXPECT_EQ(Run(GetParam().bad), 2) << output;
  EXPECT_NE(output.find(GetParam().refusal + "\n"), std::string::npos) << output;
  EXPECT_EQ(Touched(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolCommandLine, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return info.param.name; });

}  // namespace
