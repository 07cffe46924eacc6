/*
 * Registering by name gives equal names the same id across processes.
 */
#include "QQMessages.h"

#include "win/message.h"

const UINT RWM_ZOR_QQEXTERNALSYMBOL = RegisterWindowMessage("RWM_ZOR_QQEXTERNALSYMBOL");
