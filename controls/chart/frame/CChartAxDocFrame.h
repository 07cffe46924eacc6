// CChartAxDocFrame: the frame of one chart inside the chart control: the
// caption bar, the two toolbar rows with their manager (every command that
// reaches the frame is the manager's), the chart view below them, the
// document's link to the frame's end and the idle-update timer (every
// 300 ms) that refreshes the rows' button states, and the chart's
// context menu. Owner thread only;
// deleted with its window.
#pragma once
#include "CChartToolBar.h"
#include "CChartToolBarMgr.h"
#include "zorcommon/CAxDocFrame.h"

class CChartDoc;

class CChartAxDocFrame : public CAxDocFrame {
 public:
  CChartAxDocFrame() = default;
  // The chart's document, known once the frame is made.
  CChartDoc* GetDoc() const { return m_pDoc; }
  CChartToolBarMgr* GetToolBarMgr() { return &m_toolBarMgr; }
  CChartToolBar* GetToolBar1() { return &m_toolBar1; }
  CChartToolBar* GetToolBar2() { return &m_toolBar2; }
  UINT_PTR GetIdleTimerID() const { return m_nIdleTimerID; }
  void RecalcLayout() override;

  static constexpr UINT kIdlePeriodMs = 300;

 protected:
  int OnCreate(CREATESTRUCT* create) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  RECT ViewRect() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The rows' band below the caption bar.
  int ToolBarsHeight() const;
  // The chart's context menu at the screen point, its entries enabled for
  // what the right click hit; the command picked runs in the document.
  void OnContextMenu(POINT point);

  CChartDoc* m_pDoc = nullptr;
  CChartToolBar m_toolBar1;
  CChartToolBar m_toolBar2;
  CChartToolBarMgr m_toolBarMgr{&m_toolBar1, &m_toolBar2};
  UINT_PTR m_nIdleTimerID = 0;
};
