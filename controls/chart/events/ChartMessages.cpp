/*
 * Turns fixed message names into ids through RegisterWindowMessage, which gives the same id for
 * the same string throughout the session. Each function keeps its id in a local static, so
 * registration happens at its first call.
 */
#include "ChartMessages.h"

namespace chart_messages {

UINT HistError() {
  static const UINT id = RegisterWindowMessage("RWM_CHART_HIST_ERROR");
  return id;
}
UINT RefetchTickData() {
  static const UINT id = RegisterWindowMessage("RWM_REFETCH_TICK_DATA");
  return id;
}
UINT RedoDrawTrendLine() {
  static const UINT id = RegisterWindowMessage("RWM_REDO_DRAW_TREND_LINE");
  return id;
}
UINT RedoDrawHorizLine() {
  static const UINT id = RegisterWindowMessage("RWM_REDO_DRAW_HORIZ_LINE");
  return id;
}
UINT RedoDrawSpeedLine() {
  static const UINT id = RegisterWindowMessage("RWM_REDO_DRAW_SPEED_LINE");
  return id;
}
UINT RedoDrawGannLine() {
  static const UINT id = RegisterWindowMessage("RWM_REDO_DRAW_GANN_LINE");
  return id;
}

}  // namespace chart_messages
