// The name of an account type as the windows show it ("Cash", "Margin",
// "Forex" ...; the number for a type without a name). Pure; any thread.
#pragma once
#include <string>

#include "win/wintypes.h"

ZOR_PLATFORM_API std::string AccountTypeText(LONG type);
