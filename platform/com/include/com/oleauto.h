// Everything of the automation layer a module needs: ids, BSTR, VARIANT,
// SAFEARRAY, records, DATE, IDispatch, error information.
#pragma once
#include "com/bstr.h"
#include "com/comtypes.h"
#include "com/dispatch.h"
#include "com/dispdesc.h"
#include "com/errorinfo.h"
#include "com/guid.h"
#include "com/oledate.h"
#include "com/recordinfo.h"
#include "com/safearray.h"
#include "com/unknwn.h"
#include "com/variant.h"
