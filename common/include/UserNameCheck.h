// A user name becomes part of file names in the data folder: it may name no
// other folder (no path separator, no ".."). Any thread.
#pragma once
#include <string>

inline bool UserNameFitsInFileName(const std::string& user) {
  return user.find_first_of("/\\") == std::string::npos && user.find("..") == std::string::npos;
}
