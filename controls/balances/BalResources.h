// The balances control's resources: dialog 101 (stock, option and futures
// accounts), dialog 109 (forex accounts) and the context menu 150. Built
// once; any thread.
#pragma once
#include "BalResource.h"
#include "ui/dialog.h"
#include "ui/menu.h"

const ZorDialogTemplate& BalancesDialog();
const ZorDialogTemplate& BalancesFXDialog();
const ZorMenuTemplate& BalancesMenu();
