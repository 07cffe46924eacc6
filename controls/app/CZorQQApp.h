// CZorQQApp: the controls module's application object (one, theApp), made
// at load and ended at unload: module start (the ATL module with its object
// map, the global settings key) and every message box of the module, which
// stays on top. Registered window messages of the controls are made at load.
#pragma once
#include "win/wintypes.h"

class CZorQQApp {
 public:
  CZorQQApp();
  CZorQQApp(const CZorQQApp&) = delete;
  CZorQQApp& operator=(const CZorQQApp&) = delete;

  // At module load and unload; FALSE: the module cannot start.
  BOOL InitInstance();
  int ExitInstance();
  // A message box of the module (topmost); the button pressed.
  int DoMessageBox(const char* text, UINT type, UINT helpId);
  BOOL IsStarted() const { return m_bStarted; }

 private:
  BOOL m_bStarted = FALSE;
};

extern CZorQQApp theApp;

// Starts the ATL module with the object map (ZorQQModule.cpp); FALSE on failure.
BOOL InitATL();
void TermATL();
