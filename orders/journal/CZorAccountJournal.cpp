/*
 * Keeps a file per user, account and day with the account's numbered messages, and feeds them back
 * through the order client when the account is loaded again. LoadJournal opens and reads the file
 * under the account's lock, then replays it without the lock; after that JournalMessage appends
 * each message whose execution id is exactly one above the last. The first gap or failed write
 * turns caching off, so the file holds an unbroken run of ids. The collection's side creates the
 * journals, names the files by Eastern date and deletes those of other days.
 */
#include "CZorAccountJournal.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "CZorAccount.h"
#include "CZorOrderClient.h"
#include "CZorOrdersApp.h"
#include "MessageFields.h"
#include "UserNameCheck.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/DataPath.h"

using namespace orderfields;

namespace {

// Formats twice: the first call measures, the second writes. The string already has room for the
// terminator behind its last character, hence size() + 1. A format error gives an empty string.
std::string Format(const char* format, auto... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

// A short write goes on from where it stopped, and an interrupted one is tried again. On failure
// part of the data may already be in the file; ReadAll drops such a fragment at the next load.
bool WriteAll(int fd, const std::string& data) {
  for (size_t done = 0; done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

CZorAccountJournal::CZorAccountJournal(CZorAccount& account, bool warnExecId)
    : m_account(account), m_bWarnExecId(warnExecId) {}

CZorAccountJournal::~CZorAccountJournal() { CloseFile(); }

// Returns an empty path if the user name or the key cannot be part of a file name; LoadJournal
// then leaves the account without a journal.
std::string CZorAccountJournal::TodaysPath(const std::string& user, const std::string& key) {
  if (!UserNameFitsInFileName(user) || !UserNameFitsInFileName(key)) return {};
  return GetDataPath((user + "-" + key + "-" + CZorAccountJournals::TodaysSuffix()).c_str());
}

void CZorAccountJournal::Warn(const std::string& text) {
  if (m_bWarnExecId)
    ZorOrdersMessageBox(text.c_str(), MB_OK);
  else
    zd_sev_msg(ZD_WARNING, "%s", text.c_str());
}

void CZorAccountJournal::JournalMessage(const ZORMessage& msg, const std::string& execIdText) {
  // Stays 0 if the text does not start with a number or the number is too large for 32 bits.
  int32_t execId = 0;
  std::from_chars(execIdText.data(), execIdText.data() + execIdText.size(), execId);
  // The warning is given after the lock is let go: a message box waits for
  // the user, and hosts read the account meanwhile.
  std::string warning;
  {
    CZorAccount::ObjectLock lock(m_account);
    // Messages that arrive during a replay are not written, since they would be appended to the
    // file they were read from.
    if (m_fd < 0 || m_bReplaying.load() || m_lLastExecId == kCachingOff) return;
    const std::string& key = m_account.Key();
    // In 64 bits: a day cached up to the largest id has no next one.
    const int64_t expected = int64_t{m_lLastExecId} + 1;
    // After id 7 only 8 is accepted; 7 again or 9 both end the caching.
    if (execId != expected) {
      warning = Format("WARNING: execid gap detected. expected %lld, got %d --\tcaching now OFF for acct %s",
                       static_cast<long long>(expected), static_cast<int>(execId), key.c_str());
    } else if (const std::string& text = msg.GetMessageDirect(); text.empty()) {
      warning = Format("WARNING: execid %d cannot be journaled --\tcaching now OFF for acct %s",
                       static_cast<int>(execId), key.c_str());
    } else {
      // Text mode on disk: the line ends in CR LF.
      m_line.assign(text, 0, text.back() == '\n' ? text.size() - 1 : text.size());
      m_line += "\r\n";
      if (WriteAll(m_fd, m_line)) {
        m_lLastExecId = m_lLastCached = execId;
        return;
      }
      warning = Format("WARNING: journal write failed (%s) at execid %d --\tcaching now OFF for acct %s",
                       std::strerror(errno), static_cast<int>(execId), key.c_str());
    }
    // From here on each call returns at the check above, so the file gets no line after the gap.
    // m_lLastCached keeps the last id that was written, for LastExecId.
    m_lLastExecId = kCachingOff;
  }
  Warn(warning);
}

int32_t CZorAccountJournal::LastExecId() {
  CZorAccount::ObjectLock lock(m_account);
  return m_lLastExecId == kCachingOff ? m_lLastCached : m_lLastExecId;
}

// Opens the file for appending and takes an exclusive lock on it without waiting, so a second
// holder fails here instead of mixing its lines into the file. The caller holds the account's
// lock.
bool CZorAccountJournal::OpenJournal(const std::string& path) {
  CloseFile();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close() may change errno, which the warning below prints.
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    fd = -1;
    errno = error;
  }
  if (fd < 0) {
    zd_sev_msg(ZD_WARNING, "Warning: unable to open journal for read/write: %s...%s", path.c_str(),
               std::strerror(errno));
    return false;
  }
  m_fd = fd;
  return true;
}

// Closing also lets go of the file lock. The -1 makes a second call harmless and JournalMessage
// return early.
void CZorAccountJournal::CloseFile() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

void CZorAccountJournal::CloseJournal() {
  CZorAccount::ObjectLock lock(m_account);
  zd_sev_msg(ZD_TRACE, "CZorAccount::CloseJournal(%s)", m_account.GetAccountNumber().c_str());
  CloseFile();
}

// Reads with pread, up to the size the file had at the start. On false the content may still hold
// whole lines, and LoadJournal replays them.
bool CZorAccountJournal::ReadAll(const std::string& path, std::string& content) {
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return false;
  content.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::pread(m_fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const int error = done < content.size() ? errno : 0;
  content.resize(done);
  // What was read before an error is still replayed, in whole lines.
  if (error != 0) {
    const size_t end = content.rfind('\n');
    content.resize(end == std::string::npos ? 0 : end + 1);
    errno = error;
    return false;
  }
  const size_t end = content.rfind('\n');
  const size_t whole = end == std::string::npos ? 0 : end + 1;
  if (whole < content.size()) {
    // A write cut short (the process ended in it): the fragment is dropped,
    // so the next line appended starts a line of its own.
    zd_sev_msg(ZD_WARNING, "Warning: dropping incomplete last line of journal %s", path.c_str());
    // With "line1\r\nli" in the file, 7 bytes stay. The file is cut to the same length as the
    // content, so what is replayed and what is on disk agree.
    content.resize(whole);
    if (::ftruncate(m_fd, static_cast<off_t>(whole)) != 0) return false;
  }
  return true;
}

void CZorAccountJournal::Replay(const std::string& content) {
  CZorOrderClient* client = m_account.GetClient();
  if (!client) return;
  const std::string text = "Loading cached activity: account " + m_account.Key();
  client->Trading().loading->ShowWithProgress(text.c_str(), 0, static_cast<int32_t>(content.size()), 0, -1);
  for (size_t at = 0; at < content.size();) {
    size_t end = content.find('\n', at);
    if (end == std::string::npos) end = content.size();
    size_t stop = end;
    if (stop > at && content[stop - 1] == '\r') --stop;
    const std::string_view line(content.data() + at, stop - at);
    at = end + 1;
    // Each value as it was received: an order number "0012345" stays that
    // text, not the number 12345.
    ZORMessage msg;
    msg.ParseMessageKeepingText(line.data(), static_cast<int32_t>(line.size()));
    if (Has(msg, kExecId)) {
      // The old subscription id would make the replayed message stale.
      msg.UnSetField(kSubscriptionId);
      const int32_t execId = Int(msg, kExecId);
      int32_t last = 0;
      {
        CZorAccount::ObjectLock lock(m_account);
        last = m_lLastExecId;
      }
      // An id must be above the last one. A negative id is compared by its size, in 64 bits
      // because the smallest 32-bit value has no positive counterpart: after 4, -5 is processed
      // and -4 gives the warning.
      if (execId > last || (execId < 0 && -static_cast<int64_t>(execId) > last)) {
        client->ProcessMessage(msg);
        // A negative id does not move the counter, so after 4 and -5 the next id expected is still
        // 5.
        if (execId >= 0) {
          CZorAccount::ObjectLock lock(m_account);
          m_lLastExecId = m_lLastCached = execId;
        }
      } else {
        Warn(Format("Warning: bad ExecId last=%d, current=%d - %s:", static_cast<int>(last), static_cast<int>(execId),
                    std::string(line).c_str()));
      }
    }
    client->Trading().loading->UpdateProgress(static_cast<int32_t>(std::min(at, content.size())));
  }
}

// The replaying flag is set before the file is opened and cleared after the last line, so
// JournalMessage writes nothing in between.
void CZorAccountJournal::LoadJournal() {
  m_bReplaying = true;
  const std::string& key = m_account.Key();
  zd_sev_msg(ZD_TRACE, "CZorAccount::LoadJournal(%s)", key.c_str());
  CZorOrderClient* client = m_account.GetClient();
  const std::string path = client ? TodaysPath(client->GetUserName(), key) : std::string();
  std::string content;
  bool open = false;
  {
    CZorAccount::ObjectLock lock(m_account);
    CloseFile();
    if (!client) {
      // Detached from its client: nothing to replay into.
    } else if (path.empty()) {
      zd_sev_msg(ZD_WARNING, "Warning: no journal for account %s: the name leaves the data folder", key.c_str());
    } else {
      struct stat st {};
      // A file that exists is read and the ids start again from 0; if there is none, the
      // OpenJournal below creates it and there is nothing to replay.
      if (::stat(path.c_str(), &st) == 0 && OpenJournal(path)) {
        m_lLastExecId = m_lLastCached = 0;
        if (!ReadAll(path, content)) {
          const int error = errno;
          zd_sev_msg(ZD_WARNING, "Exception %d while reading journal %s %s", error, path.c_str(),
                     std::strerror(error));
          zd_sev_msg(ZD_WARNING, "%s", std::strerror(error));
        }
      }
      open = m_fd >= 0 || OpenJournal(path);
    }
  }
  // Runs after the lock is released: Replay takes it again for each id and calls into the client
  // without it.
  if (open && !content.empty()) Replay(content);
  m_bReplaying = false;
}

// The collection's side

CZorAccountJournals& FileAccountJournals() {
  static CZorAccountJournals journals;
  return journals;
}

std::unique_ptr<IAccountJournal> CZorAccountJournals::MakeJournal(CZorAccount& account) {
  return std::make_unique<CZorAccountJournal>(account, account.WarnsOnExecId());
}

// The first 8 characters are the date, as in "20261231.dat". It is the Eastern date, so the file
// changes at midnight in New York, not at local midnight.
std::string CZorAccountJournals::TodaysSuffix() {
  return CZorDateTime::FormatFIXEasternTimestamp(CZorDateTime::GetTickCount()).substr(0, 8) + ".dat";
}

void CZorAccountJournals::DeleteStaleJournalFiles() {
  const std::string today = TodaysSuffix();
  const std::string folder = GetDataPath();
  std::error_code ec;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Matches a user name, a dash and a key of four parts, such as "user-A;B;C;1-20261231.dat", so
    // other .dat files in the folder are left alone. If the folder cannot be read, the loop has no
    // entries.
    if (::fnmatch("*-*;*;*;*.dat", name.c_str(), 0) != 0 || !entry.is_regular_file(ec)) continue;
    const std::string path = folder + name;
    if (path.size() >= today.size() && path.compare(path.size() - today.size(), today.size(), today) == 0) continue;
    zd_sev_msg(ZD_TRACE, "deleted stale cache file: %s\n", path.c_str());
    ::unlink(path.c_str());
  }
}
