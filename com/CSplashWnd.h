// CSplashWnd: the borderless picture shown while the session manager logs
// in. At most one per process (the static instance); it stays up at least
// 3 seconds (window timer 101, on the timer clock) unless a close is forced,
// and deletes itself once its window is gone. Used from one thread, the one
// that shows it; the statics are that thread's too.
#pragma once
#include <string>

#include "CPictureHolderEx.h"
#include "ui/afxwin.h"

class CSplashWnd : public CWnd {
 public:
  // The picture resource (of the session module) used by the next splash.
  static void SetResource(UINT id, const char* type);
  // Makes the splash when none exists; nothing when its picture cannot be loaded.
  static void CreateSplash(CWnd* parent);
  // Makes the splash when none exists (no parent), shows it and paints it at once.
  static void ShowSplash();
  // Closes the splash; before its minimum time has passed, and unless
  // `force`, only notes the request, and the timer closes it then.
  static void KillSplash(BOOL force);
  // The splash on screen now (null: none).
  static CSplashWnd* GetInstance() { return sm_pSplashWnd; }

  static constexpr UINT_PTR kMinimumTimer = 101;
  static constexpr UINT kMinimumMs = 3000;
  static constexpr const char* kTitle = "RarUzoSplash";

 protected:
  CSplashWnd() = default;
  ~CSplashWnd() override = default;

  BOOL Create(CWnd* parent);
  int OnCreate(CREATESTRUCT* create) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  LRESULT OnNcHitTest(CPoint point) override;
  void PostNcDestroy() override;

 private:
  CPictureHolderEx m_picture;
  UINT_PTR m_nTimer = 0;  // the running minimum-time timer, 0 when none

  static CSplashWnd* sm_pSplashWnd;
  static UINT sm_nResID;
  static std::string sm_strResType;
  static bool sm_bMinTimeElapsed;
  static bool sm_bCloseRequested;
};
