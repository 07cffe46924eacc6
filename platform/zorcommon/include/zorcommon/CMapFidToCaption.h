// CMapFidToCaption: the display word of an order code (side, order type,
// time in force and the hot keys' actions). One read-only table per process; any thread.
#pragma once
#include "win/wintypes.h"

class ZOR_PLATFORM_API CMapFidToCaption {
 public:
  static const CMapFidToCaption& GetStaticMap();
  // The caption of the code; "" (never null) for a code without one.
  const char* operator[](LONG code) const;

 private:
  CMapFidToCaption() = default;
};
