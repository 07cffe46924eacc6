// CZorHistApp: the history module's application object (one, theApp):
// module start and end, and what keeps the module loaded besides its
// objects: the windows it made that still exist (their procedure is here)
// and worker threads whose manager let them end on their own. m_cs guards
// both lists; nothing is called under it but IsWindow and a zero wait.
#pragma once
#include <vector>

#include "CSection.h"
#include "win/handle.h"
#include "win/thread.h"
#include "win/window.h"

class CZorHistApp {
 public:
  CZorHistApp() = default;
  ~CZorHistApp();
  CZorHistApp(const CZorHistApp&) = delete;
  CZorHistApp& operator=(const CZorHistApp&) = delete;

  // At module load and unload.
  BOOL InitInstance();
  int ExitInstance();

  void AddWindow(HWND hwnd);
  // A worker thread, started now; null when it cannot start.
  HANDLE StartWorker(LPTHREAD_START_ROUTINE proc, void* param, DWORD* id);
  // The manager is done with the worker: joined, or (detached) still ending.
  void ReleaseWorker(HANDLE thread, bool detached);
  // Whether a window or an ending worker still needs the module's code.
  bool IsBusy();

 private:
  CSection m_cs;
  std::vector<HWND> m_windows;       // under m_cs
  std::vector<HANDLE> m_ending;      // under m_cs: detached workers
};

extern CZorHistApp theApp;
