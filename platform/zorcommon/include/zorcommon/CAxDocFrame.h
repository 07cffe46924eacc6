// CAxDocFrame: the frame inside a framework control: a caption bar at the
// top (the control's expanded caption, hidden when the control says so) and
// the active view below it. Owner thread only; deleted with its window.
#pragma once
#include "mfc/afxview.h"

class CActiveXDocControl;

class ZOR_PLATFORM_API CAxDocFrame : public CFrameWnd {
 public:
  explicit CAxDocFrame(CActiveXDocControl* ctrl = nullptr) : m_pCtrl(ctrl) {}
  // The caption bar's height in pixels (0 when hidden).
  int GetCaptionBarHeight() const;
  CActiveXDocControl* GetCtrl() const { return m_pCtrl; }
  void SetCtrl(CActiveXDocControl* ctrl) { m_pCtrl = ctrl; }
  // A child window of the control filling `rect`.
  BOOL Create(CWnd* parent, const RECT& rect);
  // The caption text changed, or the bar was shown or hidden.
  void CaptionChanged();
  // Command state refresh; the frame has no commands of its own.
  virtual void OnUpdateCmdUI() {}

  static constexpr int kCaptionBarHeight = 18;

 protected:
  int OnCreate(CREATESTRUCT* create) override;
  void OnPaint() override;
  RECT ViewRect() override;
  void PostNcDestroy() override;

 private:
  CActiveXDocControl* m_pCtrl;
};
