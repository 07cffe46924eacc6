// The record types of the quote server's type library as the automation
// layer needs them: their size and the fields that own strings. The module
// that includes this header describes them to the process when it loads, as
// registering the type library would, so that a late-bound caller can make
// the record a snapshot fills (GetRecordInfoFromGuids).
#pragma once
#include <cstddef>

#include "com/recordinfo.h"
#include "idl/zorquotes.h"

ZOR_DESCRIBE_RECORD(kQuoteRecord, LIBID_ZORQUOTELib, 1, 0, QUOTERECORD,
                    {offsetof(QUOTERECORD, bstrSymbol), VT_BSTR}, {offsetof(QUOTERECORD, bstrMarket), VT_BSTR},
                    {offsetof(QUOTERECORD, bstrExtra1), VT_BSTR}, {offsetof(QUOTERECORD, bstrExtra2), VT_BSTR});
ZOR_DESCRIBE_RECORD(kOptionsRecord, LIBID_ZORQUOTELib, 1, 0, OPTIONSRECORD,
                    {offsetof(OPTIONSRECORD, bstrSymbol), VT_BSTR}, {offsetof(OPTIONSRECORD, bstrUnderlying), VT_BSTR});
