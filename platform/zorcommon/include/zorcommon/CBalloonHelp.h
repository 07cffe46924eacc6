// CBalloonHelp: a balloon tip pointing at a screen point, a top-level window
// of class "ZorBalloon" whose window text is the balloon's text, drawn with a
// title line, an icon and the text. One balloon per thread at a time: the
// next one replaces it. It closes when clicked, when its time-out (on the
// timer clock) is up, with its parent window, and, as its options ask, at
// the user's next mouse move or key press. Owner thread only; what shows is
// read on the same thread.
#pragma once
#include <string>

#include "ui/afxwin.h"
#include "win/resource.h"

class ZOR_PLATFORM_API CBalloonHelp {
 public:
  // Options, bits.
  static constexpr unsigned int CloseOnMouseMove = 0x1;
  static constexpr unsigned int CloseOnKeyPress = 0x2;
  // A balloon here never fades in or out; the bit is taken as given.
  static constexpr unsigned int NoFade = 0x4;

  // icon: IDI_EXCLAMATION, IDI_INFORMATION, IDI_ERROR, IDI_QUESTION, or null
  // for none. parent: the balloon closes with it; null for none. timeoutMs:
  // 0 for none. url: taken for the callers' sake; a click only closes.
  static void LaunchBalloon(const std::string& title, const std::string& text, POINT screenPoint,
                            const char* icon = IDI_EXCLAMATION, unsigned int options = 0, CWnd* parent = nullptr,
                            const std::string& url = std::string(), unsigned int timeoutMs = 0);
  // An untitled exclamation balloon that closes when clicked or after ten
  // seconds.
  static void LaunchExclamationError(const std::string& text, POINT screenPoint, CWnd* parent);

  // What the calling thread's balloon shows (empty texts and a null icon:
  // no balloon).
  static std::string ShowingText();
  static std::string ShowingTitle();
  static const char* ShowingIcon();
};
