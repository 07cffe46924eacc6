/*
 * Carries history events from any thread to the requesting thread through a hidden window's
 * message queue. PostEvent sends a counted object pointer in lParam; WindowProc hands it to
 * Deliver, while a message thrown away undelivered goes to OnDiscard. Whichever of the two gets
 * the message gives back the one reference that PostEvent took.
 */
#include "CHistCompWnd.h"

#include "CZorHistApp.h"
#include "CZorHistMgr.h"
#include "HistMessages.h"

namespace {
constexpr DWORD kPopup = 0x80000000u;  // WS_POPUP

bool IsHistEvent(UINT message) { return message == RWM_ZOR_DATAEVENT || message == RWM_ZOR_ERROREVENT; }
}  // namespace

bool CHistCompWnd::RegisterWindowClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = WindowProc;
  wc.lpszClassName = kClassName;
  // A class name that is already registered counts as success, so a second call still returns
  // true.
  return RegisterClass(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void CHistCompWnd::UnregisterWindowClass() { UnregisterClass(kClassName, nullptr); }

HWND CHistCompWnd::Create() {
  HWND hwnd = CreateWindowEx(0, kClassName, nullptr, kPopup, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) return nullptr;
  // Without this hook, events still queued when the window goes would never give back their object
  // references.
  ZorSetPostDiscardHook(hwnd, OnDiscard);
  theApp.AddWindow(hwnd);
  return hwnd;
}

bool CHistCompWnd::PostEvent(HWND window, UINT message, WPARAM wParam, CZorHistBase* object) {
  if (!window || !object) return false;
  // The reference comes before the post because the window's thread may deliver the message and
  // release the object before PostMessage returns.
  object->AddRef();
  if (PostMessage(window, message, wParam, reinterpret_cast<LPARAM>(object))) return true;
  object->Release();
  return false;
}

LRESULT CHistCompWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsHistEvent(message)) {
    Deliver(message, wParam, reinterpret_cast<CZorHistBase*>(lParam));
    return 1;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void CHistCompWnd::OnDiscard(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsHistEvent(message)) return;
  auto* object = reinterpret_cast<CZorHistBase*>(lParam);
  object->EventDone(message, wParam);
  object->Release();
}

void CHistCompWnd::Deliver(UINT message, WPARAM wParam, CZorHistBase* object) {
  IDispatch* dispatch = object->GetDispatch();
  // The object settles the data event's code now, at delivery, and its answer replaces the posted
  // one. With kHistNoEvent the firing below is skipped, but both releases at the end still run.
  if (message == RWM_ZOR_DATAEVENT) wParam = static_cast<WPARAM>(object->TakeDataEvent(wParam));
  CZorHistMgr* manager = object->GetParent();
  // A manager that has shut down delivers nothing more; a live message
  // whose records were cleared has nothing to hand on.
  if (manager && !manager->IsFinalReleased() && wParam != static_cast<WPARAM>(kHistNoEvent)) {
    const LONG requestId = object->GetRequestId();
    if (IZorHistNotify* notify = object->GetNotify()) {
      if (message == RWM_ZOR_DATAEVENT)
        notify->OnDataEvent(requestId, dispatch, static_cast<enumHistEventType>(wParam));
      else
        notify->OnError(requestId, dispatch, static_cast<enumHistErrorType>(wParam));
      notify->Release();
    } else if (message == RWM_ZOR_DATAEVENT) {
      manager->Fire_OnDataEvent(requestId, dispatch, static_cast<enumHistEventType>(wParam));
    } else {
      manager->Fire_OnError(requestId, dispatch, static_cast<enumHistErrorType>(wParam));
    }
  }
  object->Release();
  dispatch->Release();
}
