/*
 * Splits standard input into lines on a reader thread and queues them for the host. Run sleeps in
 * poll on the input and on a stop pipe, queues non-blank lines under the mutex and sets the event;
 * Take empties the queue and resets the event under the same mutex.
 */
#include "CommandLines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

CommandLines::CommandLines() : m_hReady(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
  if (pipe(m_stopPipe) == 0) m_thread = std::thread([this] { Run(); });
}

CommandLines::~CommandLines() {
  if (m_thread.joinable()) {
    const char stop = 1;
    (void)!write(m_stopPipe[1], &stop, 1);
    m_thread.join();
  }
  for (int fd : m_stopPipe)
    if (fd >= 0) close(fd);
  CloseHandle(m_hReady);
}

std::deque<std::string> CommandLines::Take() {
  std::lock_guard lock(m_mutex);
  // Reset under the lock, so a line queued afterwards sets the event again and is not missed.
  ResetEvent(m_hReady);
  return std::exchange(m_lines, {});
}

void CommandLines::Run() {
  std::string partial;
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    if (!fds[0].revents) continue;
    char buffer[4096];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the end of the input
    partial.append(buffer, static_cast<size_t>(n));
    std::lock_guard lock(m_mutex);
    // A read may end inside a line; the rest stays in partial for the next read.
    for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1)) {
      std::string line = partial.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(" \t") != std::string::npos) m_lines.push_back(line);
    }
    if (!m_lines.empty()) SetEvent(m_hReady);
  }
  // The last line counts even without a newline.
  if (partial.find_first_not_of(" \t\r") == std::string::npos) return;
  std::lock_guard lock(m_mutex);
  m_lines.push_back(partial);
  SetEvent(m_hReady);
}
