// CAppVersions: the suite's installed components - the in-process servers
// registered for the known class ids and the known modules loaded in this
// process (or, when not loaded, the file of that name in the working
// directory) - with version (from each module's build stamp), file date and
// full path. Built by the constructor; a plain value afterwards.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "win/wintypes.h"

struct MODULEINFO {
  std::string name;  // upper case
  std::string path;
  std::string version;
  std::string date;  // "MM/DD/YYYY"
};

class CAppVersions {
 public:
  CAppVersions();

  // The fields chosen by flags (vifName 1, vifVersion 2, vifDate 4, vifPath 8)
  // ";"-joined per module, modules joined by "|".
  std::string ToString(LONG flags) const;
  const std::vector<MODULEINFO>& GetModules() const { return m_modules; }

  // The product version of the suite's main program, else that of the
  // module registered for the session manager.
  static std::string GetCrvVersion();
  // The suite's legal line.
  static std::string GetLegalCopyright();
  // The suite's main program, found as the components list finds it: among
  // the process's modules, else the file of that name in the working
  // directory.
  static std::string MainProgramPath();
  // The long (resolved) form of a path into output; its length, 0 on failure.
  static int GetLongPathNameA(const char* shortPath, char* output, int size);

  // The module file names looked for among the loaded ones, in list order;
  // the suite's main program first.
  static const std::vector<std::string>& KnownModules();

 private:
  void InitModuleInfo();
  void GetModuleList(const std::vector<std::string>& names, std::map<std::string, std::string>& found);
  void AddVersionInfo(const std::string& name, const std::string& path);

  std::vector<MODULEINFO> m_modules;
};
