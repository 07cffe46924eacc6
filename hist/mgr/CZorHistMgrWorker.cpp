// The manager's worker thread: one request at a time, in the order queued,
// whatever thread queued it; the result goes to the requesting thread's
// window.
#include <memory>

#include "CHistCompWnd.h"
#include "CZorHistBase.h"
#include "CZorHistMgr.h"
#include "HistMessages.h"
#include "com/objbase.h"

bool CZorHistMgr::AddRequest(CZorHistBase* object) {
  if (IsFinalReleased()) return false;
  return m_queue->Add(object);
}

DWORD CZorHistMgr::HistRequestThreadProc(void* param) {
  std::unique_ptr<std::shared_ptr<CHistRequestQueue>> start(static_cast<std::shared_ptr<CHistRequestQueue>*>(param));
  const std::shared_ptr<CHistRequestQueue> queue = *start;
  start.reset();
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  while (CZorHistBase* object = queue->WaitForRequest()) {
    // The object holds its manager's memory while the request runs.
    object->GetParent()->PerformRequest(object);
    // The queued reference; the last one may take the manager's memory
    // with it, so nothing of the manager is touched after this.
    object->Release();
  }
  if (SUCCEEDED(hr)) CoUninitialize();
  return 0;
}

void CZorHistMgr::PerformRequest(CZorHistBase* object) {
  const enumHistErrorType result = MakeHistRequest(*object, GetServer());
  // A shutdown meanwhile drops the result: the windows are closed.
  if (m_queue->IsStopped()) return;
  const HWND window = object->GetTargetWindow();
  if (result == errNoError)
    CHistCompWnd::PostEvent(window, RWM_ZOR_DATAEVENT, hetInitial, object);
  else
    CHistCompWnd::PostEvent(window, RWM_ZOR_ERROREVENT, static_cast<WPARAM>(result), object);
  object->SetReadyForUpdates();
}
