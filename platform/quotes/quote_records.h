// Fills the quote server's records from feed values. The BSTRs put into a
// record are new; whoever holds the record frees them (FreeRecord for the
// records this module hands to its subscribers). Times become OLE dates
// of UTC time. Any thread.
#pragma once
#include "feed_values.h"
#include "idl/zorquotes.h"

namespace zorquotes {

DATE OleDateFromUnixSeconds(double seconds);

// borrow: the intraday borrow value last set for the symbol, carried in
// the record's spare double.
void FillQuoteRecord(const QuoteValues& q, double borrow, QUOTERECORD* record);
void FillOptionsRecord(const QuoteValues& q, OPTIONSRECORD* record);
void FillPrintRecord(const PrintValues& p, TSRECORD* record);
void FillLevel2Record(const DepthValues& d, double received, LEVEL2RECORD* record);

void FreeRecord(QUOTERECORD& record);
void FreeRecord(TSRECORD& record);
void FreeRecord(LEVEL2RECORD& record);

}  // namespace zorquotes
