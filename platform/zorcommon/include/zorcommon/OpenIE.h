// OpenIE: shows a web page in a browser window of its own. Headless: a
// driver installed by a test (or a host that can show pages) receives each
// request; with no driver the request is logged. The driver runs on the
// calling thread. Any thread.
#pragma once
#include <string>

#include "win/wintypes.h"

struct ZorBrowserRequest {
  std::string url;
  LONG left = 0, top = 0, right = 0, bottom = 0;  // screen rectangle of the window
  bool toolBar = false, menuBar = false, statusBar = false, addressBar = false, onTop = false;
};

class IZorBrowserDriver {
 public:
  virtual ~IZorBrowserDriver() = default;
  virtual void Open(const ZorBrowserRequest& request) = 0;
};

// Installs the driver of every request (null: none). The caller keeps it
// alive while it is installed.
ZOR_PLATFORM_API void ZorSetBrowserDriver(IZorBrowserDriver* driver);

ZOR_PLATFORM_API void OpenIE(const char* url, LONG left, LONG top, LONG right, LONG bottom, bool toolBar, bool menuBar,
                             bool statusBar, bool addressBar, bool onTop);
