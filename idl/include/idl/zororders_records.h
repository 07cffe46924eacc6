// The record types of the ZorOrders type library as the automation layer
// needs them: their size and the fields that own strings or references.
// Each module that includes this header describes them to the process when
// it loads, as registering the type library would.
#pragma once
#include <cstddef>

#include "com/recordinfo.h"
#include "idl/zororders.h"

ZOR_DESCRIBE_RECORD(kOrderParamsRecord, LIBID_ZORORDERSLib, 2, 1, OrderParams,
                    {offsetof(OrderParams, bstrSymbol), VT_BSTR}, {offsetof(OrderParams, pAcct), VT_DISPATCH},
                    {offsetof(OrderParams, bstrMarket), VT_BSTR}, {offsetof(OrderParams, bstrPrefMMID), VT_BSTR});
