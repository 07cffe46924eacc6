// The disclaimer page resource of the session module: its text, and its
// registration among the module's resources (at module load; it goes with
// the module's other resources at unload).
#pragma once
#include "win/wintypes.h"

inline constexpr const char* kDisclaimerPageName = "RTDATA-DISCLAIMER.HTM";

const char* DisclaimerPageText();
bool RegisterDisclaimerPage(HMODULE module);
