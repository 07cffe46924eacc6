#include "CZorHistApp.h"

#include <algorithm>

#include "CHistCompWnd.h"
#include "CLock.h"
#include "HistMessages.h"
#include "zddll.h"

const UINT RWM_ZOR_DATAEVENT = RegisterWindowMessage("RWM_ZOR_DATAEVENT");
const UINT RWM_ZOR_ERROREVENT = RegisterWindowMessage("RWM_ZOR_ERROREVENT");

// Made before, and destroyed after, every object of default priority: the
// module's load and unload objects call it.
CZorHistApp theApp __attribute__((init_priority(1000)));

CZorHistApp::~CZorHistApp() {
  // The module unloads only once they have ended; at the process's end
  // they are let go.
  for (HANDLE thread : m_ending) CloseHandle(thread);
}

BOOL CZorHistApp::InitInstance() {
  zd_msg(ZD_TRACE, "CZorHistApp::InitInstance");
  return CHistCompWnd::RegisterWindowClass() ? TRUE : FALSE;
}

int CZorHistApp::ExitInstance() {
  zd_msg(ZD_TRACE, "CZorHistApp::ExitInstance");
  CHistCompWnd::UnregisterWindowClass();
  return 0;
}

void CZorHistApp::AddWindow(HWND hwnd) {
  CLock lock(m_cs, TRUE);
  std::erase_if(m_windows, [](HWND w) { return !IsWindow(w); });
  m_windows.push_back(hwnd);
}

HANDLE CZorHistApp::StartWorker(LPTHREAD_START_ROUTINE proc, void* param, DWORD* id) {
  return CreateThread(nullptr, 0, proc, param, 0, id);
}

void CZorHistApp::ReleaseWorker(HANDLE thread, bool detached) {
  if (!detached) {
    CloseHandle(thread);
    return;
  }
  CLock lock(m_cs, TRUE);
  m_ending.push_back(thread);
}

bool CZorHistApp::IsBusy() {
  CLock lock(m_cs, TRUE);
  std::erase_if(m_windows, [](HWND w) { return !IsWindow(w); });
  std::erase_if(m_ending, [](HANDLE t) {
    if (WaitForSingleObject(t, 0) != WAIT_OBJECT_0) return false;
    CloseHandle(t);
    return true;
  });
  return !m_windows.empty() || !m_ending.empty();
}
