/*
 * Blocks both signals, then collects them with sigwait on one thread, so ordinary code handles
 * them instead of a signal handler.
 */
#include "StopSignals.h"

#include <pthread.h>
#include <signal.h>

#include <cstdlib>

#include "ConsoleLines.h"

namespace {
sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}
}  // namespace

StopSignals::StopSignals(HANDLE stop) : m_hStop(stop) {
  sigset_t set = StopSet();
  // Blocking comes before the thread starts, because new threads inherit the mask.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  m_thread = std::thread([this] { Run(); });
}

StopSignals::~StopSignals() {
  // Set first, so the SIGTERM below only wakes sigwait and is not reported as a stop.
  m_closing = true;
  pthread_kill(m_thread.native_handle(), SIGTERM);
  m_thread.join();
}

void StopSignals::Run() {
  sigset_t set = StopSet();
  while (true) {
    int sig = 0;
    if (sigwait(&set, &sig) != 0 || m_closing.load()) return;
    if (m_received.exchange(sig) != 0) {
      PrintLine(std::string("Leaving signal=") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
      // SIGINT gives 130 (128 + 2); _Exit runs no destructors.
      std::_Exit(128 + sig);
    }
    PrintLine(std::string("Stopping signal=") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
    SetEvent(m_hStop);
  }
}
