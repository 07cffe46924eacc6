// CChartEventInfo: one event of the chart window as the document receives
// it (the control's events as the view sees them, keys, sizes, timers, and
// those the chart's own parts raise). A plain value, copied whole; the
// sender is not owned. ChartEventKinds names the kinds; the document takes
// them as its own names. The chart's UI thread.
#pragma once
#include <string>

#include "CChartDataSpan.h"
#include "ui/geometry.h"
#include "win/wintypes.h"

// The sender is the raising window or object (the window layer's windows
// are no run-time-typed objects, so it is untyped here).

struct ChartEventKinds {
  enum CHARTEVENT {
    evtNone = 0,
    evtObjectRemoved = 1,
    evtIntervalChanged = 2,
    evtStyleChanged = 3,
    evtChoiceChanged = 4,
    evtEnumPriceStyle = 5,
    evtEnumIndicator = 6,
    evtEnumSeries = 7,
    evtDeleteSeries = 8,
    evtMoveSeries = 9,
    evtItemRightClick = 10,
    evtContextAllSameHeight = 11,
    evtContextMinimize = 12,
    evtContextMaximize = 13,
    evtIndicatorDlgCanceled = 14,
    evtIndicatorDlgShown = 15,
    evtIndicatorDlgHidden = 16,
    evtEnumPanelObject = 17,
    evtScroll = 18,
    evtZoomStart = 19,
    evtZoomStop = 20,
    evtAutoRetryGetDataTimeout = 21,
    evtLineTrendDrawn = 22,
    evtLineHorizDrawn = 23,
    evtLineSpeedDrawn = 24,
    evtLineGannDrawn = 25,
    evtChartWindowSizeChanged = 26,
    evtDragScrollStart = 27,
    evtDragScrollStop = 28,
    evtCtrlHomePressed = 29,
    evtSeriesSelected = 30,
  };
};

class CChartEventInfo {
 public:
  using CHARTEVENT = ChartEventKinds::CHARTEVENT;
  CChartEventInfo() = default;
  CChartEventInfo(CHARTEVENT event, void* sender) : m_event(event), m_pSender(sender) {}
  CChartEventInfo(const CChartEventInfo& other) { Copy(other); }
  CChartEventInfo& operator=(const CChartEventInfo& other) {
    if (this != &other) Copy(other);
    return *this;
  }
  ~CChartEventInfo() = default;

  CHARTEVENT GetEvent() const { return m_event; }
  void* GetSender() const { return m_pSender; }
  LONG GetObjectType() const { return m_nObjectType; }
  void SetObjectType(LONG type) { m_nObjectType = type; }
  std::string GetObjectName() const { return m_strObjectName; }
  void SetObjectName(const char* name) { m_strObjectName = name ? name : ""; }
  std::string GetObjectSubtypeName() const { return m_strObjectSubtypeName; }
  void SetObjectSubtypeName(const char* name) { m_strObjectSubtypeName = name ? name : ""; }
  LONG GetCmdID() const { return m_nCmdID; }
  void SetCmdID(LONG id) { m_nCmdID = id; }
  LONG GetValue1() const { return m_nValue1; }
  void SetValue1(LONG value) { m_nValue1 = value; }
  LONG GetValue2() const { return m_nValue2; }
  void SetValue2(LONG value) { m_nValue2 = value; }
  BOOL GetBool() const { return m_bFlag; }
  void SetBool(BOOL flag) { m_bFlag = flag; }

 private:
  void Copy(const CChartEventInfo& other) {
    m_event = other.m_event;
    m_pSender = other.m_pSender;
    m_nObjectType = other.m_nObjectType;
    m_strObjectName = other.m_strObjectName;
    m_strObjectSubtypeName = other.m_strObjectSubtypeName;
    m_nCmdID = other.m_nCmdID;
    m_nSpare1 = other.m_nSpare1;
    m_spareSpan = other.m_spareSpan;
    m_nSpare2 = other.m_nSpare2;
    m_nValue1 = other.m_nValue1;
    m_nValue2 = other.m_nValue2;
    m_sparePoint = other.m_sparePoint;
    m_bFlag = other.m_bFlag;
  }

  CHARTEVENT m_event = ChartEventKinds::evtNone;
  void* m_pSender = nullptr;
  LONG m_nObjectType = -1;
  std::string m_strObjectName;
  std::string m_strObjectSubtypeName;
  LONG m_nCmdID = -1;
  LONG m_nSpare1 = -1;
  CChartDataSpan m_spareSpan;
  LONG m_nSpare2 = 0;
  // Kinds that carry no values leave these as they start.
  LONG m_nValue1 = 0;
  LONG m_nValue2 = 0;
  CPoint m_sparePoint;
  BOOL m_bFlag = FALSE;
};
