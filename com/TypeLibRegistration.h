// The registration of the module's type library "ZorCom 2.0 Type Library"
// (ZORCOMLib) under HKEY_CLASSES_ROOT\TypeLib, and the TypeLib and
// Programmable keys of a class that it describes. Any thread.
#pragma once
#include "ZorTypeLib.h"

HRESULT RegisterComTypeLib(REFCLSID clsid);
HRESULT UnregisterComTypeLib();
// S_OK when version major.minor of ZORCOMLib is registered, else
// TYPE_E_LIBNOTREGISTERED.
HRESULT CheckComTypeLibRegistered(WORD major, WORD minor);
