// The session module's resources: the splash picture, the About box's icon
// and the login banner, PNG pictures that tools/zorart draws at build time.
// They are registered under this module (win/resource.h) at first use and
// withdrawn when the module unloads. Any thread.
#pragma once
#include "win/resource.h"

// Every picture here is a PNG image, whatever its resource type.
constexpr UINT IDB_SPLASH = 450;  // the splash picture, of type kPictureResourceType
constexpr const char* kPictureResourceType = "PNG";
constexpr UINT IDB_LOGIN_BANNER = 400;     // the login dialog's banner, RT_BITMAP
constexpr UINT IDI_ZORCOMMON_ICON = 2012;  // the About box's icon, RT_ICON

// The module that holds the session module's resources (they are there
// once this has been called).
HINSTANCE AfxGetResourceHandle();
