// The group manager's own buttons: CMatTwoStateButton, a push button with
// two captions, and CMatBtnDivider, the narrow button that collapses and
// expands a panel and draws an arrow the way it will go. On the dialog's
// thread.
#pragma once
#include <string>
#include <vector>

#include "zorcommon/QrxControls.h"

class CMatTwoStateButton : public CQrxHoverButton {
 public:
  // Replaces the two captions; the window text stays.
  void SetButtonTexts(const std::string& first, const std::string& second);
  // Shows caption `state` when the window exists.
  virtual void SetState(int state);
  int GetState() const { return m_state; }
  std::string GetBtnText(int state) const;

 private:
  int m_state = 0;
  std::vector<std::string> m_texts{"NeedInit1", "NeedInit2"};
};

class CMatBtnDivider : public CQrxHoverButton {
 public:
  BOOL GetExpanded() const { return m_bExpanded; }
  // Does not repaint: the dialog resizes or invalidates.
  void SetExpanded(BOOL expanded) { m_bExpanded = expanded; }
  // The flat face, then a scroll-bar arrow: left when expanded, right when not.
  void DrawItem(DRAWITEMSTRUCT* draw) override;

 private:
  BOOL m_bExpanded = FALSE;
};
