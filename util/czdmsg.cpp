/*
 * Turns a message into a stamped line in the day's log file and a shorter text posted to a
 * separate viewer. PrintMessage drives both: under the lock it has OpenFile pick the file and
 * writes the line, then it releases the lock and posts, going back to Open when the viewer is
 * unknown or the post fails. The thresholds and the viewer count live in Shared(), and counted_
 * keeps this process's joins and leaves of that count in step.
 */
#include "czdmsg.h"

#include <algorithm>
#include <sys/stat.h>

#include "shared_state.h"
#include "viewer_program.h"
#include "win/clock.h"
#include "win/process.h"
#include "win/viewer_channel.h"
#include "zddll.h"

namespace zddll {

namespace {

constexpr char kViewerClass[] = "ZDMsgs";
constexpr int64_t kSweepAgeMs = 604800LL * 1000;  // seven days

const char* Tag(int severity) {
  switch (severity) {
    case 1: return "-D-";
    case 2: return "-T-";
    case 3: return "-I-";
    case 4: return "-W-";
    case 5: return "-C-";
    default: return "-?-";
  }
}

}  // namespace

CZDMsg::CZDMsg() { ZorGetProgramName(moduleName_, sizeof moduleName_); }

CZDMsg::~CZDMsg() { CloseFile(); }

std::string CZDMsg::WorkingDirectory() {
  char dir[1024] = "";
  zd_getWorkingDirectory(dir, sizeof dir - 1);
  std::string out = dir;
  // FileName and the mkdir path append to this without a separator, so it must end in a slash.
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

std::string CZDMsg::FileName(const std::string& dir, int month, int day) {
  char tail[32];
  std::snprintf(tail, sizeof tail, "%s/%s%02d%02d.log", "LOGS", "MSGS", month, day);
  return dir + tail;
}

void CZDMsg::Open() {
  if (!zd_getBooleanValue("GlobalSettings", "OpenZDMsg", false)) {
    viewerKnown_ = ZorFindViewerWindow(kViewerClass);
    return;
  }
  // A process joins the viewer count once, however often it looks for the viewer.
  const bool first = !counted_.exchange(true) && Shared()[kViewerCount].fetch_add(1) + 1 == 1;
  viewerKnown_ = ZorFindViewerWindow(kViewerClass);
  // Only the process that took the shared count from 0 to 1 starts the viewer; others that find no
  // window leave it at that, so loggers starting together do not each launch one.
  if (!viewerKnown_ && first) {
    StartViewer();
    viewerKnown_ = ZorFindViewerWindow(kViewerClass);  // usually not up yet
  }
  const int64_t nowMs = ZorNowUnixMs();
  OpenFile(nowMs, LocalFields(nowMs));
}

void CZDMsg::StartViewer() {
  const std::string program = ViewerProgramPath();
  char dir[1024] = "";
  zd_getWorkingDirectory(dir, sizeof dir - 1);
  if (!program.empty()) ZorStartProgram(program.c_str(), nullptr, dir, nullptr);
}

void CZDMsg::Close() {
  // The exchange makes a repeated Close, or one without a counted Open, leave the shared count
  // alone.
  if (!counted_.exchange(false)) return;
  const int32_t count = Shared()[kViewerCount].fetch_sub(1) - 1;
  // Only the viewer itself is left.
  if (count == 1 && (viewerKnown_ || ZorFindViewerWindow(kViewerClass))) ZorPostViewerQuit(kViewerClass);
}

SYSTEMTIME CZDMsg::LocalFields(int64_t unixMs) {
  SYSTEMTIME t{};
  ZorUnixMsToSystemTime(unixMs, true, &t);
  return t;
}

void CZDMsg::CloseFile() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void CZDMsg::OpenFile(int64_t nowMs, const SYSTEMTIME& now) {
  // PrintMessage already holds this lock and CloseFile takes it again, hence the recursive mutex.
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Date today{now.wYear, now.wMonth, now.wDay};
  int32_t unset = 0;
  // Stores the day only while the shared slot is still 0, so later days do not replace it.
  Shared()[kFirstDay].compare_exchange_strong(unset, now.wDay);
  // The open file belongs to another date (a new day, or the same day of
  // another month): today's file takes its place.
  if (file_ && !(fileDate_ == today)) CloseFile();
  if (file_) return;
  // sweptDate_ is kept apart from fileDate_ so that a failing fopen, retried at the next message,
  // does not repeat the sweep.
  if (!(sweptDate_ == today)) {
    DeleteOldFiles(nowMs);
    sweptDate_ = today;
  }
  const std::string dir = WorkingDirectory();
  file_ = std::fopen(FileName(dir, today.month, today.day).c_str(), "a");
  if (!file_ && ::mkdir((dir + "LOGS").c_str(), 0777) == 0) {
    file_ = std::fopen(FileName(dir, today.month, today.day).c_str(), "a");
  }
  if (file_) fileDate_ = today;
}

void CZDMsg::DeleteOldFiles(int64_t nowMs) {
  SYSTEMTIME cutoff;
  if (!ZorUnixMsToSystemTime(nowMs - kSweepAgeMs, true, &cutoff)) return;
  // On 10 March the cutoff is 3 March: all February names go, then 1 and 2 March. Names without a
  // file just make remove fail, which is ignored.
  const int month = cutoff.wMonth;
  const int before = month == 1 ? 12 : month - 1;
  const std::string dir = WorkingDirectory();
  for (int day = 1; day <= 31; ++day) std::remove(FileName(dir, before, day).c_str());
  for (int day = 1; day < cutoff.wDay; ++day) std::remove(FileName(dir, month, day).c_str());
}

void CZDMsg::WriteLine(int severity, const char* text, const SYSTEMTIME& t) {
  char line[512];
  int n = std::snprintf(line, sizeof line, "[%02d:%02d:%02d.%03d]\t%s\t%s\t%s\n", t.wHour, t.wMinute, t.wSecond,
                        t.wMilliseconds, moduleName_, Tag(severity), text);
  if (n < 0) return;
  // snprintf returns the untruncated length, so above 511 the line was cut and its last character
  // gives way to the newline.
  if (n > 511) {
    line[510] = '\n';
    line[511] = '\0';
    n = 511;
  }
  // A text that ended with its own newline keeps exactly one.
  if (n >= 2 && line[n - 2] == '\n') --n;
  std::fwrite(line, 1, static_cast<size_t>(n), file_);
  std::fflush(file_);
}

void CZDMsg::PrintMessage(int severity, const char* text) {
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const int64_t nowMs = ZorNowUnixMs();
    const SYSTEMTIME now = LocalFields(nowMs);
    OpenFile(nowMs, now);
    // The threshold is tested after OpenFile, so even a message that is not written moves the log
    // on to a new day's file.
    if (file_ && severity >= Shared()[kLogThreshold].load(std::memory_order_relaxed)) WriteLine(severity, text, now);
  }
  if (severity < Shared()[kDisplayThreshold].load(std::memory_order_relaxed)) return;
  char message[256];
  // Cut to 255 characters.
  const int n = std::snprintf(message, sizeof message, "%d|[%s]\t%s", severity, moduleName_, text);
  if (n < 0) return;
  // n counts the whole text: for 300 characters the buffer holds 255, and only those may be
  // posted.
  const size_t length = std::min(static_cast<size_t>(n), sizeof message - 1);
  if (!viewerKnown_) {
    Open();
    if (!viewerKnown_) return;
  }
  // A failed post is not repeated; Open refreshes viewerKnown_ for the next message.
  if (!ZorPostViewerText(kViewerClass, message, length)) Open();
}

}  // namespace zddll
