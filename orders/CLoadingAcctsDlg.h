// CLoadingAcctsDlg: the module's one small status window ("Connecting to
// order server...", "Loading account %s" ...), with an optional progress bar
// and an optional time-out. The statics may be called on any thread: off the
// order module's queue thread a request travels through the queue (internal
// message '0', 9992 = 14) and the dispatcher calls them again there. The
// window, its object and the module-wide pointer to it belong to the queue
// thread alone (which pumps window messages); while no queue thread runs a
// request from another thread is dropped; the suppressed texts have a
// lock of their own and last as long as the module. Once the order client is
// finally released only the teardown's hide on the queue thread still acts;
// in silent mode nothing shows.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "TradingState.h"
#include "ui/afxcmn.h"
#include "zorcommon/QrxControls.h"

class CZorOrderClient;

class CLoadingAcctsDlg : public CDialog {
 public:
  static constexpr int kResourceId = 101;
  static constexpr int kProgressId = 226;
  static constexpr UINT_PTR kTimerId = 100;
  static constexpr int kCloseGlyphSize = 12;
  // What a null text shows.
  static constexpr const char* kDefaultText = "Loading Accounts...";

  // timeoutMs -1: shown until hidden.
  static void Show(const char* text, int timeoutMs);
  static void ShowWithProgress(const char* text, int lower, int upper, int pos, int timeoutMs);
  // Queue thread only: moves the open window's bar (nothing when none is open).
  static void UpdateProgress(int pos);
  static void Hide();
  // Hides the window and never shows its current text again.
  static void HideAndSuppressMsg();

  // The trading state's loading window: these statics.
  static ILoadingWindow& Seam();
  // The open window, null when none (any thread; it may go at once).
  static HWND GetOpenWindow();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void PostNcDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint point) override;

 private:
  CLoadingAcctsDlg();
  ~CLoadingAcctsDlg() override;

  static void _Show(BOOL show, const char* text, int timeoutMs, int lower, int upper, int pos);
  // The window on the queue thread: the open one, else a new one centred on the desktop.
  static CLoadingAcctsDlg* OpenWindow();
  static bool IsSuppressed(const std::string& text);
  static void Suppress(const std::string& text);

  void PlaceBelowAnchor(CZorOrderClient& client);
  void SetMessage(const char* text);
  void ResizeToFit();
  void SetTimeout(int timeoutMs);
  void SetProgress(int lower, int upper, int pos);
  void MoveProgress(int pos);
  void HideProgress();
  CRect CloseGlyphRect() const;
  void RelayToTip(UINT message, UINT flags, CPoint point);

  static std::atomic<CLoadingAcctsDlg*> s_pOpen;

  std::string m_strMessage;
  int m_nMinWidth = 0;  // the window's width at creation
  bool m_bProgressShown = false;
  int m_nLower = 0;
  int64_t m_nSpan = 0;  // upper - lower
  int m_nLastPercent = 0;
  UINT_PTR m_nTimer = 0;
  bool m_bHover = false;
  int m_nProgressHeight = 0;  // 0 until the bar is first laid out
  CProgressCtrl m_progress;
  CQrxToolTipCtrl m_tooltip;
};
