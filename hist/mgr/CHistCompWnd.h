// CHistCompWnd: the hidden window (class "ZorHistCompWnd") through which a
// history data object's results reach the thread that asked for them. One
// per requesting thread and manager, made by the manager on that thread;
// its procedure runs there whenever the thread's message loop dispatches,
// and delivers each event to the object's notify interface or, without
// one, through its manager's connection point. Keeps no state of its own:
// each message carries its data object and one reference on it, let go
// when the message is delivered or dropped with the window.
#pragma once
#include "CZorHistBase.h"
#include "win/window.h"

class CHistCompWnd {
 public:
  static constexpr const char* kClassName = "ZorHistCompWnd";

  // At module load and unload.
  static bool RegisterWindowClass();
  static void UnregisterWindowClass();

  // A new window of the calling thread; null when it cannot be made.
  static HWND Create();
  // Posts an event (RWM_ZOR_DATAEVENT or RWM_ZOR_ERROREVENT) for the object
  // with a reference added; false, and no reference kept, when the window
  // is gone or its queue is full. Any thread.
  static bool PostEvent(HWND window, UINT message, WPARAM wParam, CZorHistBase* object);

 private:
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void OnDiscard(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void Deliver(UINT message, WPARAM wParam, CZorHistBase* object);
};
