// The record types of the quote server's type library as the automation
// layer needs them: their size and the fields that own strings. The module
// that includes this header describes them to the process when it loads, as
// registering the type library would, so that a late-bound caller can make
// the record a snapshot fills (GetRecordInfoFromGuids).
#pragma once
#include <cstddef>
#include <iterator>

#include "com/recordinfo.h"
#include "idl/zorquotes.h"

inline constexpr ZorRecordField kQuoteRecordOwnedFields[] = {
    {offsetof(QUOTERECORD, bstrSymbol), VT_BSTR},
    {offsetof(QUOTERECORD, bstrMarket), VT_BSTR},
    {offsetof(QUOTERECORD, bstrExtra1), VT_BSTR},
    {offsetof(QUOTERECORD, bstrExtra2), VT_BSTR},
};
inline constexpr ZorRecordDescription kQuoteRecord{
    LIBID_ZORQUOTELib, 1, 0, GUID_QUOTERECORD, "QUOTERECORD", sizeof(QUOTERECORD),
    kQuoteRecordOwnedFields, std::size(kQuoteRecordOwnedFields)};
inline const HRESULT g_hrQuoteRecordDescribed = ZorRegisterRecordDescription(kQuoteRecord);

inline constexpr ZorRecordField kOptionsRecordOwnedFields[] = {
    {offsetof(OPTIONSRECORD, bstrSymbol), VT_BSTR},
    {offsetof(OPTIONSRECORD, bstrUnderlying), VT_BSTR},
};
inline constexpr ZorRecordDescription kOptionsRecord{
    LIBID_ZORQUOTELib, 1, 0, GUID_OPTIONSRECORD, "OPTIONSRECORD", sizeof(OPTIONSRECORD),
    kOptionsRecordOwnedFields, std::size(kOptionsRecordOwnedFields)};
inline const HRESULT g_hrOptionsRecordDescribed = ZorRegisterRecordDescription(kOptionsRecord);
