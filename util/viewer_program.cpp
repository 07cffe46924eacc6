#include "viewer_program.h"

#include <cstdlib>

#include "win/process.h"

namespace zddll {

std::string ViewerProgramPath() {
  if (const char* tools = std::getenv("ZOR_TOOLS_DIR"); tools != nullptr && *tools != '\0') {
    return std::string(tools) + "/zdmsg";
  }
  char self[4096];
  if (ZorGetModulePath(reinterpret_cast<const void*>(&ViewerProgramPath), self, sizeof self) == 0) return {};
  std::string dir = self;
  dir.erase(dir.rfind('/') == std::string::npos ? 0 : dir.rfind('/'));
  return dir + "/../bin/zdmsg";
}

}  // namespace zddll
