// The balloons of the preference pages, pointing at a control.
#pragma once
#include <string>

#include "ui/afxwin.h"

// A balloon with a title and an icon at the control's bottom right (or at
// its centre), closing as the options say.
void PrefsBalloonAt(CWnd* control, const std::string& title, const std::string& text, const char* icon,
                    unsigned int options, bool atCentre = false);
// The untitled exclamation balloon of a refused entry, at the control's
// bottom right.
void PrefsErrorBalloonAt(CWnd* control, const std::string& text);
