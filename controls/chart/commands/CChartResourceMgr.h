// CChartResourceMgr: the chart's fixed texts by id (menu and command texts,
// option-tree labels, template file names and filter) and the texts of the
// history service's errors. The table is filled at first use and never
// changes; static state of the chart's UI thread, not locked.
#pragma once
#include <string>

#include "idl/zorhist.h"

class CChartResourceMgr {
 public:
  // The row's text; empty for an id without a row.
  static std::string ToStr(int id);
  // The text of a history error; the int is not read.
  static std::string ToStr(enumHistErrorType error, int);
  // The number of rows (119).
  static size_t GetCount();
};
