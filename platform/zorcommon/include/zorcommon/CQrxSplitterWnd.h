// CQrxSplitterWnd: the suite's splitter, which can be locked: while locked
// the bars stay where the program lays them out and a person cannot drag
// them. Otherwise a CSplitterWnd. Owner thread of its window.
#pragma once
#include "mfc/afxext.h"

class ZOR_PLATFORM_API CQrxSplitterWnd : public CSplitterWnd {
 public:
  void Lock(BOOL locked = TRUE) { m_bLocked = locked; }
  BOOL IsLocked() const { return m_bLocked; }

 protected:
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;

 private:
  BOOL m_bLocked = FALSE;
};
