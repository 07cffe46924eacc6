// CAutoCompleteTarget: one edit control attached to a CZorAutoComplete - a
// subclass of the edit that owns the shell's auto-complete object for it,
// made and used only on the edit's thread through the registered messages
// below, so that the calls here may come from any thread (each send waits
// at most the send bound, a hung window's is refused at once). All live
// targets are kept in one process-wide list under one process-wide lock;
// a target holds its owner and lives until the edit's final message and
// the last refresh that holds it are over. The Delete key on a highlighted
// suggestion removes it from the owner's list.
#pragma once
#include <atomic>

#include "com/atlcom.h"
#include "win/window.h"

class CZorAutoComplete;
struct IAutoComplete2;

class CAutoCompleteTarget {
 public:
  // The registered messages to a target (registered once per process).
  static UINT CreateMessage();   // "RWM_ZOR_CREATEAUTOCOMPLETE"
  static UINT RefreshMessage();  // "RWM_ZOR_DOREFRESH"
  static UINT GetOptionsMessage();  // "RWM_ZOR_GETOPTIONS"
  static UINT SetOptionsMessage();  // "RWM_ZOR_SETOPTIONS"

  // S_OK for a window attached already (its options unchanged); else the
  // shell object's creation's result, or the failed send's.
  static HRESULT Attach(CZorAutoComplete* owner, HWND hwnd, LONG options);
  // E_FAIL (options 0) for a window without a target.
  static HRESULT GetOptions(HWND hwnd, LONG* options);
  static HRESULT SetOptions(HWND hwnd, LONG options);
  // Makes every attached edit's shell object read its list again.
  static void RefreshAll();

  // The bound of each send (10 s); tests shorten it.
  static std::atomic<UINT> s_sendTimeoutMs;

 private:
  CAutoCompleteTarget(CZorAutoComplete* owner, HWND hwnd);
  ~CAutoCompleteTarget();
  void AddRef() { ++m_refs; }
  void Release();
  static CAutoCompleteTarget* FindLocked(HWND hwnd);
  static LRESULT TargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool OnDeleteKey();
  // Sends a message whose handler answers through a reply (lParam); the
  // reply's result, or the send's failure.
  static HRESULT SendForReply(HWND hwnd, UINT message, WPARAM wParam, LONG* options, const char* warning);

  const HWND m_hwnd;
  CZorAutoComplete* const m_owner;   // one reference
  IAutoComplete2* m_shell = nullptr;  // the edit's thread; one reference
  WNDPROC m_previous = nullptr;       // the process-wide lock
  std::atomic<LONG> m_refs{0};
  bool m_handled = false;             // the edit's thread
};
