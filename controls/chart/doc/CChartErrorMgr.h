// CChartErrorMgr: how the chart tells the user of an error: a balloon with
// the product's name as its caption and an exclamation icon, at the centre
// of a window (the given one, else the one with the focus; none: nothing is
// shown). A control error reported with its source and line shows as
// "[description] [source] [line]" for five seconds, any other for two; a
// balloon closes sooner with the window it points at. The chart's UI thread.
#pragma once

class CWnd;

class CChartErrorMgr {
 public:
  static void ProcessError(const char* text, CWnd* wnd);
  static void ProcessError2(const char* description, const char* source, int line);
};
