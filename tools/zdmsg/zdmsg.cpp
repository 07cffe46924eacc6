// The log viewer: owns the window of class "ZDMsgs" (a datagram socket),
// prints each message it receives on standard output, one line each, and
// ends on the quit message, on SIGINT/SIGTERM, or when its socket is removed.
// It counts itself among the viewer's users, as the loggers expect: the last
// logger to leave tells it to quit when only the viewer is left.
#include <csignal>
#include <cstdio>
#include <string>

#include "tool_options.h"

#include "shared_thresholds.h"
#include "win/shared_data.h"
#include "win/viewer_channel.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// One message, one line: line ends inside the text become spaces.
void PrintLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

constexpr const char* kUsage =
    "usage: zdmsg\n"
    "The log viewer: owns the window \"ZDMsgs\" and prints each message the loggers post to it,\n"
    "one line each, as \"severity|[program]<tab>text\". Ends on the last logger's quit message,\n"
    "on SIGINT or SIGTERM, or when its socket is removed.\n";

// 0 to run; else the exit code, after printing the usage or the problem.
int ReadArguments(int argc, char** argv) {
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'}, {}};
  zortools::StartOptions();
  std::string problem;
  for (int c; (c = zortools::NextOption(argc, argv, "h", kOptions, problem)) != -1;) {
    if (c == 'h') {
      std::fputs(kUsage, stdout);
      return -1;
    }
    return zortools::Refuse("zdmsg", problem, kUsage);
  }
  if (optind < argc) return zortools::Refuse("zdmsg", std::string("unexpected argument ") + argv[optind], kUsage);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens the shared block or the window.
  if (int rc = ReadArguments(argc, argv); rc != 0) return rc < 0 ? 0 : rc;

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  ZorSharedData* shared = ZorOpenSharedData(zddll::kSharedName, zddll::kSharedInitial, zddll::kSharedSlots);
  std::atomic<int32_t>* values = ZorSharedValues(shared);
  if (values) values[zddll::kViewerCount].fetch_add(1);

  int rc = 0;
  ZorViewerWindow window;
  if (!window.Create("ZDMsgs")) {
    std::fprintf(stderr, "zdmsg: cannot open the ZDMsgs window (another viewer is running, or no runtime folder)\n");
    rc = 1;
  } else {
    std::string text;
    while (!g_stop) {
      const ZorViewerWindow::Event e = window.Receive(&text, 1000);
      if (e == ZorViewerWindow::Event::Text) PrintLine(text);
      if (e == ZorViewerWindow::Event::Quit || e == ZorViewerWindow::Event::Gone) break;
      if (e == ZorViewerWindow::Event::Error) {
        rc = 1;
        break;
      }
    }
  }
  if (values) values[zddll::kViewerCount].fetch_sub(1);
  ZorCloseSharedData(shared);
  return rc;
}
