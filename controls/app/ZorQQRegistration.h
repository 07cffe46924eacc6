// The module's registration: the type library, the control classes and
// property pages, and the AppID keys, in that order. Any thread.
#pragma once
#include "com/guid.h"

HRESULT ZorQQRegister();
HRESULT ZorQQUnregister();
// The type library's entries (name, version 2.0, the module's path).
HRESULT ZorQQRegisterTypeLib(BOOL bRegister);
// Writes the control keys of an ActiveX control's class: Control, MiscStatus
// (the aspect-1 bits), ToolboxBitmap32 and Version.
HRESULT ZorQQRegisterControlKeys(REFCLSID clsid, DWORD miscStatus, int bitmap);
