/*
 * Collects one MODULEINFO row per component and formats the rows as text. The constructor fills
 * m_modules in three steps: the files registered for kClassIds, the known modules among the loaded
 * ones, then a working-directory path for each known name not found. AddVersionInfo is the one
 * place that appends a row, taking version and date from the file. The static lookups for the main
 * program search the loaded modules again on each call and use no stored rows.
 */
#include "CAppVersions.h"

#include <link.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "com/guid.h"
#include "idl/zorcom.h"
#include "win/process.h"
#include "win/registry.h"
#include "zddll.h"
#include "zorcommon/CXVersionInfo.h"

namespace {
// The class ids whose in-process server files are listed, in this order.
const char* const kClassIds[] = {
    "{6ACC92A8-B209-43E7-A416-295086EAF899}", "{74F33168-E1CD-4BBB-A091-AE2515D896AF}",
    "{E25A9E2A-F353-446E-B308-179E3670FCE9}", "{19AB2AF1-61BF-465B-8656-FF3500EED39C}",
    "{31C0BC9B-2250-4964-A582-BA03058BAC93}", "{2FF19CFE-28AB-4158-8ED4-A8085753CFA7}",
    "{5EA1AF13-222C-46DF-B8BA-3786B1E8C28E}", "{5C5674C1-29F0-42DE-9147-58B63A916C07}",
    "{5BB3A3D6-448F-4c62-BD8C-DA5EBB342243}",
};

// Answers an empty string when the key is absent, the default value is not a REG_SZ or it does not
// fit the 512 bytes; InitModuleInfo skips such ids.
std::string InprocServerOf(const char* clsid) {
  std::string path = std::string("CLSID\\") + clsid + "\\InprocServer32";
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char buf[512];
  DWORD size = sizeof buf, type = REG_NONE;
  std::string out;
  // A registry string may be stored without its terminator, so strnlen stops at the size the query
  // returned.
  if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    out.assign(buf, strnlen(buf, size));
  RegCloseKey(key);
  return out;
}

std::string FileNameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values other than EOF, so each char passes through unsigned
  // char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Empty when the path does not resolve, as for a missing file, or when the result with its
// terminator exceeds 512 bytes.
std::string LongPath(const std::string& path) {
  char out[512];
  return CAppVersions::GetLongPathNameA(path.c_str(), out, sizeof out) > 0 ? std::string(out) : std::string();
}


// The program's file, then every shared object loaded in the process.
std::vector<std::string> LoadedModules() {
  std::vector<std::string> loaded;
  char program[512];
  if (ZorGetProgramPath(program, sizeof program) > 0) loaded.emplace_back(program);
  dl_iterate_phdr(
      [](struct dl_phdr_info* info, size_t, void* data) -> int {
        // With glibc the main program is reported under an empty name; it is skipped here because
        // its path was added above. Returning 0 keeps the iteration going.
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
        return 0;
      },
      &loaded);
  return loaded;
}

std::string WorkingDirectory() {
  char dir[512] = {};
  // One byte of the zeroed buffer is held back so that the text stays terminated.
  zd_getWorkingDirectory(dir, sizeof dir - 1);
  std::string work = dir;
  // An empty directory stays empty, so a name appended to it is a relative path and not one under
  // the root.
  if (!work.empty() && work.back() != '/') work += '/';
  return work;
}
}  // namespace

const std::vector<std::string>& CAppVersions::KnownModules() {
  // The suite's main program and the platform and utility libraries.
  static const std::vector<std::string> names = {"RARUZO",           "libzorcommon.so", "libzorinject.so",
                                                 "libzorinject2.so", "libQvlRARUZO.so", "libzddll.so",
                                                 "libzoripc.so"};
  return names;
}

CAppVersions::CAppVersions() { InitModuleInfo(); }

int CAppVersions::GetLongPathNameA(const char* shortPath, char* output, int size) {
  if (!shortPath || !output || size <= 0) return 0;
  char resolved[PATH_MAX];
  if (!realpath(shortPath, resolved)) return 0;
  size_t len = std::strlen(resolved);
  // The terminator needs room too: with a size of 512, a resolved path of 511 characters fits and
  // one of 512 does not.
  if (len + 1 > static_cast<size_t>(size)) return 0;
  std::memcpy(output, resolved, len + 1);
  return static_cast<int>(len);
}

void CAppVersions::InitModuleInfo() {
  for (const char* clsid : kClassIds) {
    std::string registered = InprocServerOf(clsid);
    if (registered.empty()) continue;
    std::string path = LongPath(registered);
    if (path.empty()) continue;
    AddVersionInfo(FileNameOf(path), path);
  }
  // Carries the names already listed to the loop below, which adds the rest in KnownModules order
  // without checking that their files exist.
  std::map<std::string, std::string> found;
  GetModuleList(KnownModules(), found);
  const std::string work = WorkingDirectory();
  for (const std::string& name : KnownModules())
    if (!found.count(name)) AddVersionInfo(name, work + name);
}

void CAppVersions::GetModuleList(const std::vector<std::string>& names, std::map<std::string, std::string>& found) {
  for (const std::string& module : LoadedModules()) {
    std::string file = FileNameOf(module);
    for (const std::string& name : names) {
      // The first loaded match for a name wins, and rows follow load order, not the order of
      // names.
      if (found.count(name) || strcasecmp(file.c_str(), name.c_str()) != 0) continue;
      std::string path = LongPath(module);
      if (path.empty()) path = module;
      AddVersionInfo(name, path);
      found[name] = path;
    }
  }
}

// A file that Load or stat cannot handle still gets its row, with the matching field left empty.
void CAppVersions::AddVersionInfo(const std::string& name, const std::string& path) {
  MODULEINFO info;
  info.name = Upper(name);
  info.path = path;
  CXVersionInfo version;
  if (version.Load(path.c_str())) info.version = version.GetProductVersion();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    struct tm local {};
    time_t t = st.st_mtime;
    if (localtime_r(&t, &local)) {
      char date[40];
      // tm_mon counts from 0 and tm_year from 1900: month 2, day 5 and year 124 give "03/05/2024",
      // in local time.
      std::snprintf(date, sizeof date, "%02d/%02d/%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
      info.date = date;
    }
  }
  m_modules.push_back(std::move(info));
}

std::string CAppVersions::ToString(LONG flags) const {
  std::string out;
  for (size_t i = 0; i < m_modules.size(); ++i) {
    const MODULEINFO& m = m_modules[i];
    std::string item;
    if (flags & vifName) item += m.name + ";";
    if (flags & vifVersion) item += m.version + ";";
    if (flags & vifDate) item += m.date + ";";
    if (flags & vifPath) item += m.path + ";";
    // Drops the last ";". With flags 3, name X and no version, "X;;" becomes "X;", so an empty
    // field keeps its place.
    if (!item.empty()) item.pop_back();
    // The bar depends on the index and not on the text, so a module keeps its position even when
    // its item is empty.
    if (i) out += "|";
    out += item;
  }
  return out;
}

// Relies on the main program being first in KnownModules. A loaded path is returned as reported,
// without resolving it.
std::string CAppVersions::MainProgramPath() {
  const std::string& name = KnownModules().front();
  for (const std::string& module : LoadedModules())
    if (strcasecmp(FileNameOf(module).c_str(), name.c_str()) == 0) return module;
  return WorkingDirectory() + name;
}

std::string CAppVersions::GetLegalCopyright() { return "Copyright (C) Ravelin. All rights reserved."; }

std::string CAppVersions::GetCrvVersion() {
  CXVersionInfo version;
  // A main program that loads but has an empty version also falls through to the registered
  // server.
  if (version.Load(MainProgramPath().c_str()) && !version.GetProductVersion().empty())
    return version.GetProductVersion();
  std::string registered = LongPath(InprocServerOf(ZorStringFromGUID(CLSID_ZorComMgr).c_str()));
  if (!registered.empty() && version.Load(registered.c_str())) return version.GetProductVersion();
  return {};
}
