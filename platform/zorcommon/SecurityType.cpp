/*
 * Classifies a symbol by its spelling alone: a leading plus gives 2, a leading slash 1, and a
 * slash at index 3 in 7 or 9 characters, as in "EUR/USD", gives 3.
 */
#include "zorcommon/SecurityType.h"

#include <cstring>

int32_t GetSecurityType(const char* symbol) {
  if (!symbol) return 0;
  if (symbol[0] == '+') return 2;
  if (symbol[0] == '/') return 1;
  const size_t length = std::strlen(symbol);
  if ((length == 7 || length == 9) && symbol[3] == '/') return 3;
  return 0;
}
