// The signed form of the common library's DDX_qrxCBItemData (whose member is
// unsigned): order codes are signed. Reading a list with no selection (an
// empty list) leaves the member as it is. The dialog's thread.
#pragma once
#include "zorcommon/QrxControls.h"

void DDX_qrxCBItemData(CDataExchange* pDX, int id, LONG& value);
