// CChartEditSymbol: the chart toolbar's symbol box. Letters come in upper
// case; Return hands the box's text, as it stands, to its listener (the
// row). The chart's UI thread.
#pragma once
#include <string>

#include "zorcommon/QrxControls.h"

class CChartEditSymbolEventListener {
 public:
  virtual ~CChartEditSymbolEventListener() = default;
  virtual void ProcessEditSymbolReturnKey(const std::string& symbol) = 0;
};

class CChartEditSymbol : public CQrxHoverEdit {
 public:
  explicit CChartEditSymbol(CChartEditSymbolEventListener& listener) : m_listener(listener) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void ProcessReturnKey();

 private:
  CChartEditSymbolEventListener& m_listener;
};
