/*
 * Ties the preferences to the console: events are printed while the subscription lasts, and the
 * sheet and the save report their outcome as one line each. A finished sheet goes on into the
 * save, which compares the cache file's stat before and after Serialize, so success is judged by
 * the file on disk as well as by the call's result.
 */
#include "HostPrefs.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>

#include "ConsoleLines.h"
#include "zorcommon/DataPath.h"
#include "zorcommon/XMLChecksum.h"

namespace {
// Pads to eight digits: 0x1a2b gives "00001a2b".
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// The file's identity and last change; nullopt when there is no regular file.
std::optional<struct stat> Written(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  return file;
}

// Nanoseconds count, so a rewrite of equal size within the same second still differs.
bool Same(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}
}  // namespace

HostPrefs::HostPrefs(IZorComMgr* mgr) {
  // Without preferences the session manager says so in its log; the host
  // has nothing to print.
  if (FAILED(mgr->get_Prefs(&m_prefs)) || !m_prefs) return;
  const HRESULT hr = m_printer.Advise(m_prefs);
  m_advised = SUCCEEDED(hr);
  if (!m_advised)
    std::fprintf(stderr, "zorhost: cannot subscribe to the preferences' events: 0x%08X\n", static_cast<uint32_t>(hr));
}

HostPrefs::~HostPrefs() {
  // Runs while m_prefs still holds its reference, since members are destroyed after this body.
  if (m_advised) m_printer.Unadvise(m_prefs);
}

void HostPrefs::ShowSheet(int32_t page, const std::string& user) {
  if (!m_prefs) {
    PrintLine("PrefsSheetClosed finished=0");
    return;
  }
  // Only a rise during the sheet counts: with 2 changes announced earlier, 2 afterwards means not
  // finished, 3 means finished.
  const int before = m_printer.Changes();
  m_prefs->ShowPropertySheet(static_cast<enumPrefsPage>(page));
  const bool finished = m_printer.Changes() != before;
  PrintLine(std::string("PrefsSheetClosed finished=") + (finished ? "1" : "0"));
  if (finished) Save(user);
}

void HostPrefs::Save(const std::string& user) {
  if (!m_prefs) {
    PrintLine("PrefsNotSaved reason=\"the session has no preferences\"");
    return;
  }
  const std::string path = GetDataPath((user + "-ZorPrefs.xml").c_str());
  // A file the save left as it was is not this save's.
  const std::optional<struct stat> before = Written(path);
  VARIANT_BOOL done = VARIANT_FALSE;
  const HRESULT hr = m_prefs->Serialize(VARIANT_TRUE, VARIANT_FALSE, &done);
  // Taken before the result is tested; past both refusals below it holds a value, so its size can
  // be read.
  const std::optional<struct stat> after = Written(path);
  if (FAILED(hr) || done != VARIANT_TRUE) {
    PrintLine("PrefsNotSaved reason=\"nothing was loaded to save\"");
  } else if (!after || (before && Same(*before, *after))) {
    PrintLine("PrefsNotSaved reason=\"the cache file could not be written\"");
  } else {
    PrintLine("PrefsSaved bytes=" + std::to_string(after->st_size) + " checksum=" + Hex(GetXMLFileChecksum(path.c_str())));
  }
}
