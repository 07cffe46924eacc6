// Runs the zormsg tool as a user would, on files in a temporary folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <zortest/subprocess.h>
#include <zortest/temp_dir.h>

namespace {

struct Result {
  int status;
  std::string out, err;
};

class ZormsgTool : public ::testing::Test {
 protected:
  // Runs zormsg with `args` (split at spaces) on `input`.
  Result Convert(const std::string& args, const std::string& input) {
    std::ofstream(m_dir / "in", std::ios::binary) << input;
    std::vector<std::string> argv{std::string(ZOR_BIN_DIR) + "/zormsg"};
    std::istringstream words(args);
    for (std::string word; words >> word;) argv.push_back(word);
    zortest::SubprocessOptions options;
    options.input = ::open((m_dir / "in").c_str(), O_RDONLY | O_CLOEXEC);
    options.errorFile = m_dir / "err";
    zortest::ProgramRun run = zortest::RunProgram(argv, options);
    ::close(options.input);
    return {run.status, run.output, Read("err")};
  }

 private:
  std::string Read(const char* name) {
    std::ifstream in(m_dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  zortest::TempDir m_dir;
};

TEST_F(ZormsgTool, ConvertsBothWays) {
  Result fix = Convert("--to-fix", "O|1003=IBM;1002=100;1001=10000\n");
  ASSERT_EQ(fix.status, 0) << fix.err;
  EXPECT_EQ(fix.out.rfind("8=FIX.4.1\x01" "9=", 0), 0u);
  EXPECT_NE(fix.out.find("\x01" "35=D\x01" "55=IBM\x01" "38=100\x01" "54=1\x01"), std::string::npos);
  EXPECT_EQ(fix.out.substr(fix.out.size() - 2), "\x01\n");

  Result native = Convert("--to-native", fix.out + "8=FIX.4.1|9=5|35=D|55=MSFT|54=2|10=000|\n");
  ASSERT_EQ(native.status, 0) << native.err;
  std::istringstream lines(native.out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first.substr(0, 2), "O|");
  EXPECT_NE(first.find("1003=IBM;1002=100;1001=10000"), std::string::npos);
  EXPECT_NE(second.find("1003=MSFT;1001=10001"), std::string::npos);
}

TEST_F(ZormsgTool, VariantsDifferInTheLegGroup) {
  const std::string legs = "8=FIX.4.1|35=D|555=1|600=A|611=20081219|55=IBM|\n";
  Result session = Convert("--to-native", legs);
  Result order = Convert("--to-native --variant order", legs);
  ASSERT_EQ(session.status, 0) << session.err;
  ASSERT_EQ(order.status, 0) << order.err;
  EXPECT_NE(session.out.find("1089=1;1500=A;1512=20081219;1507="), std::string::npos) << session.out;
  EXPECT_NE(order.out.find("1089=1;1500=A;1507=;"), std::string::npos) << order.out;
}

TEST_F(ZormsgTool, ReportsLinesItCannotParse) {
  Result run = Convert("--to-fix", "O|1003=IBM\nnot a message\nO|1003=IBM;oops\nE|1050=7\nC|1000=x\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("line 2:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 3:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 4:"), std::string::npos) << run.err;  // 'E' has no FIX form
  EXPECT_EQ(run.err.find("line 5:"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("35=F\x01"), std::string::npos);  // good lines still converted

  Result fix = Convert("--to-native", "35=D|55=IBM\n8=FIX.4.1|55=IBM\n");
  EXPECT_NE(fix.status, 0);
  EXPECT_NE(fix.err.find("line 1:"), std::string::npos);
  EXPECT_NE(fix.err.find("line 2:"), std::string::npos);
  EXPECT_NE(Convert("--to-fix --variant other", "").status, 0);
}

}  // namespace
