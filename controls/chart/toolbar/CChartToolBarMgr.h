// CChartToolBarMgr: the chart frame's two toolbar rows. It builds their
// buttons, moves the trailing part between the rows as the frame's width
// crosses the complete first row's, turns clicks into chart commands of the
// document, keeps the style buttons in step with the chart and owns the
// symbol box. Lives inside the frame; the chart's UI thread.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "CChartToolBar.h"
#include "CChartToolBarButtonInfos.h"
#include "com/atlbase.h"
#include "idl/stockchartx.h"
#include "ui/afxcmn.h"
#include "ui/dc.h"

class CObject;

class CChartDoc;

class CChartToolBarMgr {
 public:
  CChartToolBarMgr(CChartToolBar* first, CChartToolBar* second);
  ~CChartToolBarMgr();
  CChartToolBarMgr(const CChartToolBarMgr&) = delete;
  CChartToolBarMgr& operator=(const CChartToolBarMgr&) = delete;

  // Set-up: the frame makes the tool-tips; the view, at its first update,
  // gives the chart and the document, then builds the rows.
  void CreateToolTipCtrl(CWnd* parent);
  void SetChart(CComPtr<_DStockChartX> chart) { m_spChart = chart; }
  void SetDoc(CChartDoc* doc);
  void InitializeToolBars();
  void ParentSizeChanged(int cx, int cy);
  // The frame's command routing: TRUE when the id was the toolbar's.
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);
  void OnCommandRange(UINT id);
  // TBN_DROPDOWN of a row.
  void OnToolbarDropDown(const NMTOOLBAR* nm);
  void UpdateButtons();
  void ProcessEditSymbolReturnKey(const std::string& symbol);

  // For the view and the document.
  void SetSymbol(const std::string& text);
  void ChartZoomIn();
  void ChartZoomOut();
  void ChartScrollLeft(int n);
  void ChartScrollRight(int n);
  void ChartZoomed();
  BOOL IsCrosshairVisible();
  BOOL IsInfoBoxVisible();
  BOOL IsLineDrawing() const { return m_nCurLineTool != -1; }
  void StopLineDrawing();
  void ChartEventClick() {}
  void EnableToolBars(BOOL enable);
  void SetFixedScale(BOOL on);

  CChartToolBarButtonInfos* GetBtnInfos(CChartToolBar* row);
  BOOL GetBtnInfo(int id, CMatPtr<CChartToolBarButtonInfo>* out);
  int GetBtnIndex(int id);
  CChartEditSymbol* GetEditSymbol() const { return m_pEditSymbol; }
  CToolTipCtrl* GetToolTips(const CChartToolBar* row) const { return row == m_pToolBar1 ? m_pToolTip1 : m_pToolTip2; }
  int GetFullFirstRowCount() const { return m_nFullFirstRowCount; }
  int GetZoomState() const { return m_nZoomState; }
  int GetCurLineTool() const { return m_nCurLineTool; }

 private:
  void InitializeToolBar1Composite();
  void InitializeToolBar2OnDemand();
  void AddButtonsToolBar2();
  void AddTrailingButtonsToolBar1Composite();
  void RemoveTrailingButtonsToolBar1Composite();
  void RemoveButtonsAndInfoToolBar2();
  void AddToolBarItem(CChartToolBar* row, int id);
  void AddEditSymbol(CChartToolBar* row);
  void AddToolTip(int id);
  void DeleteToolBarItem(CChartToolBar* row, int index);
  void SetFocusOnEditSymbol();
  CChartToolBarButtonInfos* NewTable(CChartToolBar* row);
  // The state that click left: checked, inverted when it is also pressed.
  BOOL ReadChecked(int id);
  void Execute(int command, CObject* sender = nullptr);

  CChartToolBar* m_pToolBar1;
  CChartToolBar* m_pToolBar2;
  CChartEditSymbol* m_pEditSymbol = nullptr;
  CComPtr<_DStockChartX> m_spChart;
  int m_nZoomStep = 1;
  int m_nScrollStep = 1;
  int m_nZoomState = 0;
  CChartDoc* m_pDoc = nullptr;
  CFont m_font;
  int m_nLastIDToolBar1 = 4139;
  int m_nFullFirstRowCount = 0;
  std::map<CChartToolBar*, std::unique_ptr<CChartToolBarButtonInfos>> m_tables;
  CToolTipCtrl* m_pToolTip1 = nullptr;
  CToolTipCtrl* m_pToolTip2 = nullptr;
  int m_nCurLineTool = -1;
};
