/*
 * Builds the path of the Data directory under the working directory, tries to create it on each
 * call, and appends file names.
 */
#include "zorcommon/DataPath.h"

#include <sys/stat.h>

#include "zddll.h"

std::string GetDataPath() {
  char dir[512] = {};
  zd_getWorkingDirectory(dir, sizeof dir - 1);
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path += '/';
  path += "Data/";
  ::mkdir(path.c_str(), 0700);
  return path;
}

std::string GetDataPath(const char* file) { return GetDataPath() + (file ? file : ""); }
