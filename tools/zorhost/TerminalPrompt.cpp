#include "TerminalPrompt.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {

termios g_saved{};

// Ctrl-C while the echo is off must not leave the terminal without echo.
void RestoreAndReraise(int sig) {
  tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
  signal(sig, SIG_DFL);
  raise(sig);
}

bool ReadLine(std::string& out) {
  if (!std::getline(std::cin, out)) return false;
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return true;
}

}  // namespace

bool PromptLine(const char* prompt, std::string& out) {
  if (!isatty(STDIN_FILENO)) return false;
  std::fputs(prompt, stderr);
  std::fflush(stderr);
  return ReadLine(out);
}

bool PromptPassword(const char* prompt, std::string& out) {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &g_saved) != 0) return false;
  struct sigaction restore {}, oldInt {}, oldTerm {};
  restore.sa_handler = RestoreAndReraise;
  sigemptyset(&restore.sa_mask);
  sigaction(SIGINT, &restore, &oldInt);
  sigaction(SIGTERM, &restore, &oldTerm);
  termios quiet = g_saved;
  quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
  quiet.c_lflag |= ECHONL;
  // The echo goes off before the prompt shows, so no typed key is echoed.
  bool ok = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
  std::fputs(prompt, stderr);
  std::fflush(stderr);
  ok = ok && ReadLine(out);
  tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  return ok;
}
