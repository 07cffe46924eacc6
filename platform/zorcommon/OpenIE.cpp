/*
 * Packs the window options into a request and hands it to the installed browser driver, or logs
 * the address when there is none. Nothing here deletes the driver, so whoever installs it must
 * keep it alive while it is set.
 */
#include "zorcommon/OpenIE.h"

#include <atomic>

#include "zddll.h"

namespace {
std::atomic<IZorBrowserDriver*> g_driver{nullptr};
}

void ZorSetBrowserDriver(IZorBrowserDriver* driver) { g_driver = driver; }

void OpenIE(const char* url, LONG left, LONG top, LONG right, LONG bottom, bool toolBar, bool menuBar, bool statusBar,
            bool addressBar, bool onTop) {
  ZorBrowserRequest request;
  request.url = url ? url : "";
  request.left = left, request.top = top, request.right = right, request.bottom = bottom;
  request.toolBar = toolBar, request.menuBar = menuBar, request.statusBar = statusBar;
  request.addressBar = addressBar, request.onTop = onTop;
  // Loaded once, so the test and the call use the same pointer even if another thread changes it
  // in between.
  if (IZorBrowserDriver* driver = g_driver.load()) {
    driver->Open(request);
    return;
  }
  zd_sev_msg(ZD_INFO, "OpenIE: no browser to show %s", request.url.c_str());
}
