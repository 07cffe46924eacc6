// Where the log viewer program is: zdmsg in the tools folder, which is
// $ZOR_TOOLS_DIR when set, else the bin folder beside this library's own
// folder (lib/../bin). Never a path read from the registry.
#pragma once
#include <string>

namespace zddll {

std::string ViewerProgramPath();

}  // namespace zddll
