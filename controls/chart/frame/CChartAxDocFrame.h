// CChartAxDocFrame: the frame of one chart inside the chart control: the
// caption bar and the chart view, the document's link to the frame's end,
// and the idle-update timer (every 300 ms) that refreshes the frame's
// command states. Owner thread only; deleted with its window.
#pragma once
#include "zorcommon/CAxDocFrame.h"

class CChartDoc;

class CChartAxDocFrame : public CAxDocFrame {
 public:
  CChartAxDocFrame() = default;
  // The chart's document, known once the frame is made.
  CChartDoc* GetDoc() const { return m_pDoc; }
  UINT_PTR GetIdleTimerID() const { return m_nIdleTimerID; }

  static constexpr UINT kIdlePeriodMs = 300;

 protected:
  int OnCreate(CREATESTRUCT* create) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CChartDoc* m_pDoc = nullptr;
  UINT_PTR m_nIdleTimerID;
};
