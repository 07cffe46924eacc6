#include "CZorQQApp.h"

#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CRegistry.h"

// Made before, and ended after, every object of default priority.
CZorQQApp theApp __attribute__((init_priority(1000)));

CZorQQApp::CZorQQApp() {
  CBrandedResources branding;
  branding.InitApp(this);
}

BOOL CZorQQApp::InitInstance() {
  zd_msg(ZD_TRACE, "CZorQQApp::InitInstance");
  // The window layer's control container and common controls are there in every process.
  if (!InitATL()) return FALSE;
  CZorRegistry::VerifyCreateSettingsGlobal();
  m_bStarted = TRUE;
  return TRUE;
}

int CZorQQApp::ExitInstance() {
  zd_msg(ZD_TRACE, "CZorQQApp::ExitInstance");
  TermATL();
  m_bStarted = FALSE;
  return 0;
}

int CZorQQApp::DoMessageBox(const char* text, UINT type, UINT helpId) {
  return CHookedMsgBox::DoMessageBox("ZOR", text, type | MB_TOPMOST, helpId, -1, nullptr);
}
