// Classes the runtime serves itself, without a registry entry.
#pragma once
#include "com/unknwn.h"

namespace zorole {
// CLASS_E_CLASSNOTAVAILABLE when clsid is not one of them.
HRESULT GetBuiltinClassObject(REFCLSID clsid, REFIID riid, void** ppv);
// Those the other platform libraries registered (ZorRegisterPlatformClass).
HRESULT GetPlatformClassObject(REFCLSID clsid, REFIID riid, void** ppv);
}
