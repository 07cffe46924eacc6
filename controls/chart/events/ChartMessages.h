// The registered window messages by which the chart document defers work
// to its view (one message later, from the message loop); registered by
// name once per process.
#pragma once
#include "win/message.h"

namespace chart_messages {

UINT HistError();        // "RWM_CHART_HIST_ERROR": lParam the failed request's id
UINT RefetchTickData();  // "RWM_REFETCH_TICK_DATA"
UINT RedoDrawTrendLine();
UINT RedoDrawHorizLine();
UINT RedoDrawSpeedLine();
UINT RedoDrawGannLine();

}  // namespace chart_messages
