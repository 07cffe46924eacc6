// ATL-shaped COM classes: object roots and CComObject, interface maps, class
// factories, the module and its object map, IDispatchImpl, enumerators.
#pragma once
#include "com/atlbase.h"
#include "com/atldispatch.h"
#include "com/atlenum.h"
#include "com/atlfactory.h"
#include "com/atlmodule.h"
#include "com/atlobject.h"
