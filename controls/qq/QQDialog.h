// Dialog 100, the quick-quote form: 323 x 50 dialog units, the symbol edit,
// the value statics and their labels.
#pragma once
#include "ui/dialog.h"

enum QQControlId : int {
  IDC_QQ_HIGH = 203,
  IDC_QQ_CHANGE = 204,
  IDC_QQ_LAST = 205,
  IDC_QQ_LASTVOL = 206,
  IDC_QQ_VOLUME = 207,
  IDC_QQ_CLOSE = 209,
  IDC_QQ_BID = 212,
  IDC_QQ_BIDSIZE = 214,
  IDC_QQ_ASK = 216,
  IDC_QQ_ASKSIZE = 218,
  IDC_QQ_LOW = 220,
  IDC_QQ_OPEN = 222,
  IDC_QQ_TIME = 224,
  IDC_QQ_TICK = 226,
  IDC_QQ_MARKET = 227,
  IDC_QQ_SPREAD = 230,
  IDC_QQ_SYMBOL = 234,
  IDC_QQ_RESTRICTED = 256,
};

const ZorDialogTemplate& QQDialogTemplate();
