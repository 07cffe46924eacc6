// CChartUIMgr: what the document knows of the chart's visible range: the
// first and last visible record (plain and zoomed), the window size, the
// pixels a record takes, and a state word. Owned by its document for its
// whole life; the chart's UI thread only.
#pragma once
#include "ui/geometry.h"

class CChartDoc;

class CChartUIMgr {
 public:
  enum : UINT {
    kZoom = 1,
    kUserDefinedZoom = 2,
    kDragScrolling = 4,
    kShutoffScrolling = 8,
    kHomePos = 16,
  };
  explicit CChartUIMgr(CChartDoc* document) : m_pDocument(document) { Reset(); }

  void Reset() {
    m_nFirstVisibleRec = m_nFirstVisibleRecZoomed = m_nLastVisibleRec = m_nLastVisibleRecZoomed = 0;
    m_state = kHomePos;
  }
  void SetState(UINT flags) { m_state |= flags; }
  void ResetState(UINT flags) { m_state &= ~flags; }
  BOOL IsStateZoom() const { return (m_state & kZoom) != 0; }
  BOOL IsStateUserDefinedZoom() const { return (m_state & kUserDefinedZoom) != 0; }
  BOOL IsStateDragScrolling() const { return (m_state & kDragScrolling) != 0; }
  BOOL IsShutoffScrolling() const { return (m_state & kShutoffScrolling) != 0; }
  BOOL IsStateHomePos() const { return (m_state & kHomePos) != 0; }
  UINT GetState() const { return m_state; }

  LONG GetFirstVisibleRec() const { return m_nFirstVisibleRec; }
  void SetFirstVisibleRec(LONG rec) { m_nFirstVisibleRec = rec; }
  LONG GetLastVisibleRec() const { return m_nLastVisibleRec; }
  void SetLastVisibleRec(LONG rec) { m_nLastVisibleRec = rec; }
  LONG GetFirstVisibleRecZoomed() const { return m_nFirstVisibleRecZoomed; }
  void SetFirstVisibleRecZoomed(LONG rec) { m_nFirstVisibleRecZoomed = rec; }
  LONG GetLastVisibleRecZoomed() const { return m_nLastVisibleRecZoomed; }
  void SetLastVisibleRecZoomed(LONG rec) { m_nLastVisibleRecZoomed = rec; }
  LONG GetCountVisibleRecords() const { return m_nLastVisibleRec - m_nFirstVisibleRec; }
  LONG GetCountVisibleRecordsZoomed() const { return m_nLastVisibleRecZoomed - m_nFirstVisibleRecZoomed; }

  SIZE GetWindowSize() const { return m_windowSize; }
  void SetWindowSize(SIZE size) { m_windowSize = size; }
  int GetPixelsPerRecord() const { return m_nPixelsPerRecord; }
  int GetPixelsPerRecordZoomed() const { return m_nPixelsPerRecordZoomed; }

  // Records that fit the window's width: a tick takes a fifth of a bar.
  int CalcVisibleRecCount(BOOL tick) const {
    int pixels = m_nPixelsPerRecord;
    if (tick) pixels /= 5;
    if (pixels == 0) pixels = 2;
    return m_windowSize.cx / pixels;
  }
  void CalcPixelsPerRecordZoomed() {
    const LONG n = GetCountVisibleRecordsZoomed();
    if (n > 0) m_nPixelsPerRecordZoomed = m_windowSize.cx / n;
  }

 private:
  CChartDoc* m_pDocument;
  SIZE m_windowSize{0, 0};
  int m_nPixelsPerRecord = 8;
  LONG m_nFirstVisibleRec = 0;
  LONG m_nFirstVisibleRecZoomed = 0;
  LONG m_nLastVisibleRec = 0;
  LONG m_nLastVisibleRecZoomed = 0;
  UINT m_state = kHomePos;
  // Until a zoom has measured it, the unzoomed width of a record, so that
  // a division by it never divides by 0.
  int m_nPixelsPerRecordZoomed = 8;
};
