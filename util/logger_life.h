// The logger's life with the library: LaunchZDMsg at load, CloseZDMsg at
// unload (tests call them themselves). Not for concurrent use with each other.
#pragma once
#include <memory>

#include "czdmsg.h"

namespace zddll {

void LaunchZDMsg();
void CloseZDMsg();
// The process's logger, or null when there is none (before load, after unload).
std::shared_ptr<CZDMsg> Logger();

}  // namespace zddll
