/*
 * Launches balloons at a screen point taken from a control's window rectangle, and does nothing
 * for a null control or one without a window.
 */
#include "PrefsBalloons.h"

#include "zorcommon/CBalloonHelp.h"

namespace {

POINT Anchor(CWnd* control, bool atCentre) {
  RECT r{};
  control->GetWindowRect(&r);
  // A control from (10,20) to (110,40) gives (60,30) at the centre, otherwise (110,40).
  return atCentre ? POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2} : POINT{r.right, r.bottom};
}

}  // namespace

void PrefsBalloonAt(CWnd* control, const std::string& title, const std::string& text, const char* icon,
                    unsigned int options, bool atCentre) {
  if (!control || !control->m_hWnd) return;
  CBalloonHelp::LaunchBalloon(title, text, Anchor(control, atCentre), icon, options, control->GetParent());
}

void PrefsErrorBalloonAt(CWnd* control, const std::string& text) {
  if (!control || !control->m_hWnd) return;
  CBalloonHelp::LaunchExclamationError(text, Anchor(control, false), control->GetParent());
}
