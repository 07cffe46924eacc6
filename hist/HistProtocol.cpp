/*
 * The request exchange, which contacts no server and returns errClientSideConnect.
 */
#include "HistProtocol.h"

#include "CZorHistBase.h"

enumHistErrorType MakeHistRequest(CZorHistBase&, const HistServer&) { return errClientSideConnect; }
