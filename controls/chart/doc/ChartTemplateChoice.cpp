/*
 * Takes a template name out of the string data, turns a name into the path of its chart file and
 * tests whether that file is there, each result serving as input to the next step. The functions
 * share no state, and the first two accept a null out pointer when only the yes or no is wanted.
 */
#include "ChartTemplateChoice.h"

#include <sys/stat.h>

#include <vector>

#include "CChartResourceMgr.h"
#include "zorcommon/CTokenEx.h"

namespace {
constexpr int kChartExtension = 17412;  // ".chart"
}

bool ChartTemplateNameFromStringData(const std::string& data, std::string* name) {
  std::vector<std::string> pieces;
  CTokenEx::Split(data, "|", pieces, 0);
  if (pieces.size() != 2) return false;
  // For "Interval: 5 Mins - Mine|5;17451;Mine;|" the second piece gives "5", "17451" and "Mine";
  // the empty ends after the last separators do not count.
  std::vector<std::string> fields;
  CTokenEx::Split(pieces[1], ";", fields, 0);
  if (fields.size() != 3) return false;
  if (name) *name = fields[2];
  return true;
}

bool ChartTemplateFilePath(const std::string& chartFolder, const std::string& name, std::string* path) {
  if (name.empty() || name[0] == '.' || name.find("..") != std::string::npos) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fail the control character
  // test.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  if (path) {
    std::string folder = chartFolder;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    *path = folder + "/" + name + CChartResourceMgr::ToStr(kChartExtension);
  }
  return true;
}

bool ChartFileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
