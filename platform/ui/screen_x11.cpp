// The screen. Windows stay headless until the X11 screen is in place.
#include "ui/screen.h"

bool ZorScreenActive() { return false; }
