// CChartDoc: the document of one chart window. It owns the chart's
// per-window objects (command lists, data manager, panels mirror, current
// template, preferences receiver), takes the symbol the host sets, picks
// the template the first symbol loads from the control's string data, and
// is the user its data objects deliver to and the document its templates
// and panels mirror see. Made by the chart control's document template;
// registered with the chart registry for its whole life. Everything runs on
// the chart control's thread; nothing is locked.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "CChartCommands.h"
#include "CChartDataDocument.h"
#include "CChartDataMgr.h"
#include "CChartDataSpanCollMgr.h"
#include "CChartEventInfo.h"
#include "CChartPanelsDocument.h"
#include "CChartPanelsMgr.h"
#include "CChartPopupMenusMgr.h"
#include "CChartProperties.h"
#include "CChartSeriesName.h"
#include "CChartUIMgr.h"
#include "CPrefsSink2.h"
#include "zorcommon/CAxDocument.h"

class CChartView;
class CChartToolBarMgr;
class CChartPropertiesDlg2;
class CChartPropertiesObjectDlg;
class CChartPropertiesLineDlg;

class CChartDoc : public CAxDocument,
                  public CChartDataDocument,
                  public CChartPanelsDocument,
                  public PrefsEvents,
                  public ChartEventKinds {
 public:
  // Keep the visible range across a change of the control's records: the
  // constructor notes the record count and shuts scrolling off, the
  // destructor puts the range that follows (see the source). For earlier
  // bars; the tick kind also serves every live append (newData TRUE).
  class CRestoreChartPosAfterInsert {
   public:
    explicit CRestoreChartPosAfterInsert(CChartDoc* doc);
    ~CRestoreChartPosAfterInsert();
    CRestoreChartPosAfterInsert(const CRestoreChartPosAfterInsert&) = delete;
    CRestoreChartPosAfterInsert& operator=(const CRestoreChartPosAfterInsert&) = delete;

   private:
    CChartDoc* m_pDoc;
    LONG m_nRecordCount = 0;
  };
  class CRestoreChartPosAfterInsertForTick {
   public:
    CRestoreChartPosAfterInsertForTick(CChartDoc* doc, BOOL newData);
    ~CRestoreChartPosAfterInsertForTick();
    CRestoreChartPosAfterInsertForTick(const CRestoreChartPosAfterInsertForTick&) = delete;
    CRestoreChartPosAfterInsertForTick& operator=(const CRestoreChartPosAfterInsertForTick&) = delete;

   private:
    CChartDoc* m_pDoc;
    LONG m_nRecordCount = 0;
    BOOL m_bNewData;
  };
  // The control's range as it was when made, put back when it goes.
  class CSaveRestoreScrollPos {
   public:
    explicit CSaveRestoreScrollPos(CChartDoc* doc);
    ~CSaveRestoreScrollPos();
    CSaveRestoreScrollPos(const CSaveRestoreScrollPos&) = delete;
    CSaveRestoreScrollPos& operator=(const CSaveRestoreScrollPos&) = delete;

   private:
    CChartDoc* m_pDoc;
    LONG m_nFirst = 0;
    LONG m_nLast = 0;
  };
  // The retry of a first request that failed to connect or timed out: a
  // 30-second timer on the chart view.
  class CAutoRetryDataRequest {
   public:
    explicit CAutoRetryDataRequest(CChartDoc* owner) : m_pOwner(owner) {}
    void StartRetryTimer();
    void KillRetryTimer();
    BOOL IsRetryTimerOn() const { return m_nTimerID != kNoTimer; }

   private:
    static constexpr UINT kNoTimer = 0xFFFFFFFFu;
    CWnd* GetViewHost();
    UINT m_nRetryInterval = 30000;
    CChartDoc* m_pOwner;
    CWnd* m_pHost = nullptr;
    UINT m_nTimerID = kNoTimer;
  };

  CChartDoc();
  ~CChartDoc() override;
  CChartDoc(const CChartDoc&) = delete;
  CChartDoc& operator=(const CChartDoc&) = delete;

  // Links. The first view, looked up once; the charting control through it
  // (null without a view or control).
  CChartView* GetView();
  CComPtr<_DStockChartX> GetChart() override;
  void SetFrameDestroyed(BOOL destroyed) { m_bFrameDestroyed = destroyed; }
  BOOL IsFrameDestroyed() const { return m_bFrameDestroyed; }

  // The symbol. The first one chooses the template (see the source); every
  // later one empties the data cache, keeps the drawn lines and asks again.
  void SetSymbol(const char* symbol, CView* view) override;

  // Spans and template.
  CChartDataSpan GetSelectedSpan() const { return m_spanMgr.GetSelected(); }
  void SetSelectedSpan(CChartDataSpan span) { m_spanMgr.SetSelected(span); }
  CChartDataSpan GetCurSpan() const { return m_pDataMgr->GetCurSpan(); }
  // Made on first use: a clone of the collection's "Default", else a new
  // "Default" of this document.
  CMatPtr<CChartProperties> GetChartProperties() override;
  CChartDataMgr* GetDataMgr() override { return m_pDataMgr.get(); }
  CChartPanelsMgr* GetPanelsMgr() { return m_pPanelsMgr.get(); }

  // Panels and styles.
  int GetPanelCount() const { return m_pPanelsMgr->GetPanelCount(); }
  BOOL GetActivePanel(CChartPanel** out) { return m_pPanelsMgr->GetActivePanel(out); }
  BOOL IsBarStyleCandleStick() const { return m_bBarStyleCandleStick; }
  // TRUE when the control draws the standard candle style (0); FALSE also
  // when the control fails, which is reported.
  BOOL IsChartStyleCandleStick();
  // The command id of a control price style; -1 for an unknown one.
  static int GetChartStyleCommandID(int priceStyle);
  void SetIndicatorDlgShown(BOOL shown) override { m_bIndicatorDlgShown = shown; }
  BOOL IsIndicatorDlgShown() const { return m_bIndicatorDlgShown; }

  // Errors: a balloon at the chart (the text as it is), or a control error
  // with its source and line.
  void ProcessError(const char* description) override;
  void ProcessError2(const char* description, const char* source, int line) override;

  // Templates: the UserData of the control's properties, and the loads and
  // saves the first symbol and the document's end make.
  std::string XMLFromUserData();
  // TRUE when the text holds an Interval element, read into *span.
  BOOL XMLToUserData(const std::string& xml, CChartDataSpan* span);
  void PropertiesSaveToPrefs();
  void SaveChartPropertiesAsFile();
  void PropertiesSave();
  void PropertiesLoad(int id);
  // path null: a template that has no file (its name is no file name).
  BOOL PropertiesLoadAlternate(const char* path);
  // The collection from the stored templates, only while this is the one
  // chart open; a collection template by name (none: nothing); whether the
  // collection holds "Default".
  void LoadPropertiesCollFromPrefs();
  void SetChartTemplate(const char* name);
  BOOL IsExistDefaultTemplate() const;
  // The preferences' template events (the collection is the module's one).
  void Prefs_OnChartRemoved(BSTR name) override;
  void Prefs_OnChartAdded(BSTR name) override;
  void Prefs_OnChartRenamed(BSTR oldName, BSTR newName) override;

  // Commands (CChartDocCommands.cpp).
  void InitializeCommandsContextMain();
  void InitializeCommandsStyles();
  void InitializeCommandsAddIndicator();
  void InitializeCommandsIntervals();
  void InitializeCommandsProperties();
  void InitializeCommandsMinPeriods();
  void InitializeCommandsHourPeriods();
  void InitializeCommandsDayPeriods();
  void InitializeCommandsWeekPeriods();
  void InitializeCommandsMonthPeriods();
  void InitializeCommandsTemplates();
  void InitializeCommandsDrawing();
  void InitializeCommandsChartAction();
  void InitializeCommandsBarStyle();
  void AddCommandChartStyle(LONG style, const char* name);
  void AddCommandIndicator(LONG indicatorType, const char* name);
  using CommandIterator = CZorIterator<CChartCommands::Order>;
  CommandIterator GetIteratorCommandsContextMain();
  CommandIterator GetIteratorCommandsStyle() { return m_cmdStyles.GetIterator(); }
  CommandIterator GetIteratorCommandsInterval() { return m_cmdIntervals.GetIterator(); }
  CommandIterator GetIteratorCommandsIndicator() { return m_cmdIndicators.GetIterator(); }
  CommandIterator GetIteratorCommandsMinPeriods() { return m_cmdMinPeriods.GetIterator(); }
  CommandIterator GetIteratorCommandsHourPeriods() { return m_cmdHourPeriods.GetIterator(); }
  CommandIterator GetIteratorCommandsDayPeriods() { return m_cmdDayPeriods.GetIterator(); }
  CommandIterator GetIteratorCommandsWeekPeriods() { return m_cmdWeekPeriods.GetIterator(); }
  CommandIterator GetIteratorCommandsMonthPeriods() { return m_cmdMonthPeriods.GetIterator(); }
  CommandIterator GetIteratorCommandsTemplates();
  CommandIterator GetIteratorCommandsDrawing();
  CommandIterator GetIteratorCommandsChartAction();
  CommandIterator GetIteratorCommandsBarStyle();
  // Runs the first command of the id of the fourteen lists; an id none of
  // them holds is reported as not implemented.
  void ExecuteCommand(int id, CObject* param);
  void ModifyCommand(int id, LONG objectType, const char* objectName);
  // Searches the Styles, Intervals, Indicators, ContextMain and MinPeriods lists.
  BOOL GetCommand(int id, CMatPtr<CChartCommand>* out);
  static BOOL IsCmdIDStartLineDrawing(int id);
  static BOOL IsCmdIDStopLineDrawing(int id);
  BOOL IsDrawTrendLine() const { return m_bDrawTrendLine; }
  BOOL IsDrawHorizLine() const { return m_bDrawHorizLine; }
  BOOL IsDrawSpeedLine() const { return m_bDrawSpeedLine; }
  BOOL IsDrawGannLine() const { return m_bDrawGannLine; }
  // The executor of a price style; null outside 0 to 7.
  static CChartCommandExecutor GetExecuteFuncChangeChartStyle(LONG style);

  // Menus (CChartDocMenus.cpp), built on first request and kept.
  BOOL GetPopupMenu(int id, CMatPtr<CChartPopupMenu>* out);
  // The menu holding the command among the Intervals, period and Styles menus.
  BOOL GetPopupMenuContainingCmd(int cmdId, CMatPtr<CChartPopupMenu>* out);
  // The radio mark on the params' command; nothing for empty params.
  void CheckMenuRadioItem(const CChartCommandParams& params);
  void RefreshPopupMenuContainingCmd(int cmdId);
  // Fills a new menu by its id; FALSE for an id no builder has.
  BOOL FillPopupMenu(CChartPopupMenu& menu);
  // The control lost an object of this type.
  void ProcessEventObjectRemoved(LONG objectType) { m_pPopupMenusMgr->ProcessEventObjectRemoved(objectType); }
  // Starts the current interval afresh: caches, mirror and fixed scale
  // cleared, its data asked again and its period marked.
  void ShowCurChartInterval();
  // Right-click on a control object of the active panel: the document's
  // right-click record, and Remove Object aimed at it (not at the candle
  // price series).
  void ProcessChartEventItemRightClick(LONG objectType, const char* objectName);
  void SetClickedOnSelItem(BOOL clicked) { m_bClickedOnSelectedItem = clicked; }
  BOOL IsClickedOnSelItem() const { return m_bClickedOnSelectedItem; }
  BOOL IsFixedScale() const { return m_bFixedScale; }
  // The open Properties dialog (null when none); a dialog going tells.
  CChartPropertiesDlg2* GetPropertiesDlg() const { return m_pPropertiesDlg; }
  void PropertiesDlgClosed(CChartPropertiesDlg2* dlg) {
    if (m_pPropertiesDlg == dlg) m_pPropertiesDlg = nullptr;
  }
  CChartPropertiesObjectDlg* GetPropertiesObjectDlg() const { return m_pPropertiesObjectDlg; }
  CChartPropertiesLineDlg* GetPropertiesLineDlg() const { return m_pPropertiesLineDlg; }
  void ObjectDlgClosed(CChartPropertiesObjectDlg* dlg) {
    if (m_pPropertiesObjectDlg == dlg) m_pPropertiesObjectDlg = nullptr;
  }
  void LineDlgClosed(CChartPropertiesLineDlg* dlg) {
    if (m_pPropertiesLineDlg == dlg) m_pPropertiesLineDlg = nullptr;
  }
  const std::string& GetRightClickObjectName() const { return m_strRightClickObjectName; }

  // The data objects' deliveries. Feeding the records into the control
  // comes with its own code; until then deliveries are taken and dropped.
  void SetDataInitial(const CChartData* data) override;
  void SetDataPrevious(const CChartData* data) override;
  void SetDataTickNew(const CChartDataTick* data) override;
  void SetDataMinuteNew(const CChartDataMinute* data) override;
  // The history error's text as a balloon when asked; the data object
  // records the error and goes back to the data manager.
  void ProcessErrorHist(CChartData* data, enumHistErrorType error, int lastErrorCode, int showBalloon) override;
  void SetDataMinuteUpdate(const CChartDataMinute* data) override;
  void SetDataUpdate(const CChartData* data) override;
  void SetDataNew(const CChartData* data) override;
  void ProcessErrorRequestData(const char* text) override;
  void ProcessDataWithError(CChartData* data) override;

  // Feeding (feed/): the newest records in view, and back from a zoom.
  void InitChartFirstVisibleRec();
  void ResetZoom();
  CChartUIMgr* GetUIMgr() { return &m_uiMgr; }

  // Events (events/): the one entry of the window's events.
  void SetEventInfo(const CChartEventInfo& info);
  CChartEventInfo GetEventInfo() const { return m_currentEvent; }
  CChartEventInfo& GetEventInfoRightClick() { return m_rightClickEvent; }
  BOOL IsChartPopulated();
  void ProcessEventIntervalChanged(const CChartEventInfo& info);
  void ProcessChartEventScroll(const CChartEventInfo& info);
  void ProcessChartEventZoomStart(const CChartEventInfo& info);
  void ProcessChartEventZoomStop(const CChartEventInfo& info);
  void ProcessEventAutoRetryGetDataTimeout(const CChartEventInfo& info);
  void ProcessChartEventLineTrendDrawn(const CChartEventInfo& info);
  void ProcessChartEventLineHorizDrawn(const CChartEventInfo& info);
  void ProcessChartEventLineSpeedDrawn(const CChartEventInfo& info);
  void ProcessChartEventLineGannDrawn(const CChartEventInfo& info);
  void ProcessEventChartWindowSizeChanged(const CChartEventInfo& info);
  void ProcessEventDragScrollStart(const CChartEventInfo& info);
  void ProcessEventDragScrollStop(const CChartEventInfo& info);
  void ProcessEventCtrlHomePressed(const CChartEventInfo& info);
  // The chart's mouse moves while no pan-drag runs: nothing to do.
  void ProcessChartEventMouseMove(LONG, LONG, LONG) {}

  // Requests (requests/).
  void GetMorePreviousData();
  // The view hands back a failed request's id one message later; a request
  // whose data object is gone by then is dropped.
  void ProcessDataWithErrorDelayed(int requestId);
  void RefetchTickData();
  void RefetchTickDataDelayed();
  static int SpanToCmdID(const CChartDataSpan& span);
  BOOL IsRetryTimerOn() const { return m_autoRetry.IsRetryTimerOn(); }
  void InsertInitialDataMinute();
  void InsertInitialDataHour();
  void InsertInitialDataDay();
  void InsertInitialDataWeek();
  void InsertInitialDataMonth();
  void InsertInitialDataTick();
  void RequestInitialDataMinute();
  void RequestInitialDataHour();
  void RequestInitialDataDay();
  void RequestInitialDataWeek();
  void RequestInitialDataMonth();
  void RequestInitialDataTick();

 protected:
  // The text handed to the container through the control's interval event;
  // the control is reached through the view's frame (nothing without one).
  virtual void FireOnIntervalChanged(const std::string& text);
  // The toolbar's states the feeding and the line events read (all off
  // without a toolbar).
  virtual BOOL IsToolBarInfoBoxOn() { return FALSE; }
  virtual BOOL IsToolBarCrossHairOn() { return FALSE; }
  virtual BOOL IsToolBarLineDrawing() { return FALSE; }
  virtual void StopToolBarLineDrawing() {}
  // A registered message to the view (nothing without one).
  void PostToView(UINT message, WPARAM wParam, LPARAM lParam);
  // The text the host keeps for the control and gives back at its creation
  // (the control's string data); empty without a control.
  virtual std::string GetControlStringData();

 private:
  // Feeding.
  void CreateChart(CChartSeriesName& names, const CChartData* data);
  void SetChartData(CChartSeriesName* names, const CChartData* data, BOOL initial);
  void SetChartDataTick(CChartSeriesName* names, const CChartDataTick* data, BOOL initial);
  void SetChartDataUsingInsert(CChartSeriesName* names, const CChartData* data, BOOL ticks);
  void SetChartDataTickNew(CChartSeriesName* names, const CChartDataTick* data);
  void SetChartDataMinuteNew(CChartSeriesName* names, const CChartDataMinute* data);
  void SetChartDataNew(CChartSeriesName* names, const CChartData* data);
  void SetChartDataMinuteUpdate(CChartSeriesName* names, const CChartDataMinute* data);
  void SetChartDataUpdate(CChartSeriesName* names, const CChartData* data);
  // The one body of the four above (defined where they are).
  template <class Date, class Data, class ChartDate>
  void PutLiveBar(CChartSeriesName* names, const Data* data, bool append, ChartDate chartDate);
  // The symbol check, series names and repaint around each live record.
  template <class Put>
  void PutLiveData(bool newRecord, Put put);
  void SetDataPreviousUsingInsert(const CChartData* data);
  void SetDataTickNew2(const CChartDataTick* data);
  void ApplySavedLineObjects();
  // Update, or UpdateData while the indicator dialog is open.
  void UpdateAfterLiveData();
  // The control's range a … b, painted once.
  void PutVisibleRange(LONG first, LONG last);
  void SaveScrollPos();
  void RestoreScrollPos();
  // The view's scroll bar after the chart's records or range changed.
  void UpdateScrollBar();
  // Events.
  void ProcessChartEventLineDrawn(const CChartEventInfo& info, int kind);
  void FireEventIntervalChanged();
  void FireEventWaitingForData();
  void FireEventNoData();
  // Requests.
  void RequestInitialData(int intervalType);
  void InsertInitialData(int intervalType);
  void RequestPreviousData(int intervalType, CChartDataSpan span);
  void CancelPendingRequest();
  // Executors (CChartDocHandlers.cpp).
  void ExecuteContextRemoveObject(const CChartCommandParams& params);
  void ExecuteContextRemoveObjects(const CChartCommandParams& params);
  void ExecuteContextAllSameHeight(const CChartCommandParams& params);
  void ExecuteContextMinimize(const CChartCommandParams& params);
  void ExecuteContextMaximize(const CChartCommandParams& params);
  void ExecuteContextObjectProperties(const CChartCommandParams& params);
  void ExecuteContextProperties(const CChartCommandParams& params);
  void ExecuteContextAddIndicator(const CChartCommandParams& params);
  void ExecuteInsertDataTick(const CChartCommandParams& params);
  void ExecuteInsertDataMinute(const CChartCommandParams& params);
  void ExecuteInsertDataDay(const CChartCommandParams& params);
  void ExecuteInsertDataWeek(const CChartCommandParams& params);
  void ExecuteInsertDataMonth(const CChartCommandParams& params);
  void ExecuteInsertDataMinutePeriod01(const CChartCommandParams& params);
  void ExecuteInsertDataMinutePeriod05(const CChartCommandParams& params);
  void ExecuteInsertDataMinutePeriod10(const CChartCommandParams& params);
  void ExecuteInsertDataMinutePeriod15(const CChartCommandParams& params);
  void ExecuteInsertDataMinutePeriod30(const CChartCommandParams& params);
  void ExecuteInsertDataMinutePeriod60(const CChartCommandParams& params);
  void ExecuteInsertDataHourPeriod01(const CChartCommandParams& params);
  void ExecuteInsertDataHourPeriod04(const CChartCommandParams& params);
  void ExecuteInsertDataDayPeriod01(const CChartCommandParams& params);
  void ExecuteInsertDataDayPeriod02(const CChartCommandParams& params);
  void ExecuteInsertDataDayPeriod04(const CChartCommandParams& params);
  void ExecuteInsertDataDayPeriod07(const CChartCommandParams& params);
  void ExecuteInsertDataDayPeriod15(const CChartCommandParams& params);
  void ExecuteInsertDataDayPeriod30(const CChartCommandParams& params);
  void ExecuteInsertDataWeekPeriod01(const CChartCommandParams& params);
  void ExecuteInsertDataMonthPeriod01(const CChartCommandParams& params);
  void ExecuteInsertDataMonthPeriod02(const CChartCommandParams& params);
  void ExecuteInsertDataMonthPeriod04(const CChartCommandParams& params);
  void ExecuteInsertDataMonthPeriod06(const CChartCommandParams& params);
  void ExecuteInsertDataMonthPeriod12(const CChartCommandParams& params);
  void ExecuteInsertDataMonthPeriod24(const CChartCommandParams& params);
  void ExecutePropShowCrossHair(const CChartCommandParams& params);
  void ExecutePropHideCrossHair(const CChartCommandParams& params);
  void ExecutePropShowInfoBox(const CChartCommandParams& params);
  void ExecutePropHideInfoBox(const CChartCommandParams& params);
  void ExecutePropFixedScale(const CChartCommandParams& params);
  void ExecuteTemplateLoad(const CChartCommandParams& params);
  void ExecuteTemplateSave(const CChartCommandParams& params);
  void ExecuteTemplateSaveAs(const CChartCommandParams& params);
  void ExecuteTemplateLoadDefault(const CChartCommandParams& params);
  void ExecuteTemplateSaveAsDefault(const CChartCommandParams& params);
  void ExecuteTemplateRemove(const CChartCommandParams& params);
  void ExecuteDrawTrendLine(const CChartCommandParams& params);
  void ExecuteDrawTrendLineStop(const CChartCommandParams& params);
  void ExecuteDrawHorizLine(const CChartCommandParams& params);
  void ExecuteDrawHorizLineStop(const CChartCommandParams& params);
  void ExecuteDrawSpeedLine(const CChartCommandParams& params);
  void ExecuteDrawSpeedLineStop(const CChartCommandParams& params);
  void ExecuteDrawGannLine(const CChartCommandParams& params);
  void ExecuteDrawGannLineStop(const CChartCommandParams& params);
  void ExecuteRemoveAllSeries(const CChartCommandParams& params);
  void ExecuteRefreshData(const CChartCommandParams& params);
  void ExecuteShowBarStyleCandleStick(const CChartCommandParams& params);
  void ExecuteShowBarStyleStandard(const CChartCommandParams& params);
  void ExecuteShowChartStyleCandleStick(const CChartCommandParams& params);
  void ExecuteShowChartStyleCandleVolume(const CChartCommandParams& params);
  void ExecuteShowChartStyleEquiVolume(const CChartCommandParams& params);
  void ExecuteShowChartStyleEquiVolumeShadow(const CChartCommandParams& params);
  void ExecuteShowChartStyleKagi(const CChartCommandParams& params);
  void ExecuteShowChartStylePointAndFigure(const CChartCommandParams& params);
  void ExecuteShowChartStyleRenko(const CChartCommandParams& params);
  void ExecuteShowChartStyleThreeLineBreak(const CChartCommandParams& params);

  // Menu builders (CChartDocMenus.cpp), one per menu.
  void AppendMenuItemsContextMain(CChartPopupMenu& menu);
  void AppendMenuItemsStyles(CChartPopupMenu& menu);
  void AppendMenuItemsTemplates(CChartPopupMenu& menu);
  void AppendMenuItemsIntervals(CChartPopupMenu& menu);
  void AppendMenuItemsIndicators(CChartPopupMenu& menu);
  void AppendMenuItemsMinPeriods(CChartPopupMenu& menu);
  void AppendMenuItemsHourPeriods(CChartPopupMenu& menu);
  void AppendMenuItemsDayPeriods(CChartPopupMenu& menu);
  void AppendMenuItemsWeekPeriods(CChartPopupMenu& menu);
  void AppendMenuItemsMonthPeriods(CChartPopupMenu& menu);
  void AppendPeriodItems(CChartPopupMenu& menu, CommandIterator it);

  // Interval helpers (CChartDocIntervals.cpp): a period command's span.
  void InsertPeriod(const CChartCommandParams& params, CChartDataSpan span, int period);
  void CheckPeriodOfCurSpan();
  // Style helpers (CChartDocStyles.cpp). The toolbar rows of the chart's
  // frame (null without a frame).
  CChartToolBarMgr* ToolBarMgr();
  void ShowChartStyle(const CChartCommandParams& params, const char* styleName,
                      std::initializer_list<std::pair<LONG, double>> styleParams);
  void ShowBarStyle(LONG seriesType);
  // Template helpers (CChartDocTemplateCommands.cpp).
  void RemoveTemplateFromPrefs(const std::string& name);
  void SaveAsNewTemplate(const std::string& name);
  // Context helpers (CChartDocContext.cpp). The window the chart's dialogs
  // disable while open (null without a shown view).
  CWnd* ChartWindow();
  void RelayPanels(int hint);

  // One list's commands from a table of (id, executor), texts from the id table.
  struct CommandRow {
    int id;
    CChartCommandExecutor executor;
  };
  void AddCommands(CChartCommands& list, const CommandRow* rows, size_t count);
  // The lists in the order ExecuteCommand searches them.
  CChartCommands* SearchOrder(size_t index);
  // The thread's preferences objects (null when the thread has none).
  IZorPrefs* Prefs() const;
  IZorPrefsPriv* PrefsPriv() const;
  std::string ChartDir() const;
  // The current template's span (ticks when it has no interval; then also
  // for the collection's source when given) becomes the selected and the
  // current span, and the data is asked for again.
  void ShowTemplateSpan(CChartProperties* source);
  // The template's file in the chart folder; FALSE when its name is no file name.
  BOOL TemplateFilePath(const std::string& name, std::string* path) const;

  CChartView* m_pView = nullptr;
  CChartCommands m_cmdContextMain{this};
  CChartCommands m_cmdStyles{this};
  CChartCommands m_cmdIntervals{this};
  CChartCommands m_cmdIndicators{this};
  CChartCommands m_cmdProperties{this};
  CChartCommands m_cmdMinPeriods{this};
  CChartCommands m_cmdHourPeriods{this};
  CChartCommands m_cmdDayPeriods{this};
  CChartCommands m_cmdWeekPeriods{this};
  CChartCommands m_cmdMonthPeriods{this};
  CChartCommands m_cmdTemplates{this};
  CChartCommands m_cmdDrawing{this};
  CChartCommands m_cmdChartAction{this};
  CChartCommands m_cmdBarStyle{this};
  std::unique_ptr<CChartDataMgr> m_pDataMgr;
  BOOL m_bClickedOnSelectedItem = FALSE;
  CChartDataSpanCollMgr m_spanMgr;
  std::unique_ptr<CChartPanelsMgr> m_pPanelsMgr;
  CMatPtr<CChartProperties> m_spChartProperties{nullptr};
  std::string m_strUserDataTemplateName;
  BOOL m_bInitialTemplatePending = TRUE;
  BOOL m_bIndicatorDlgShown = FALSE;
  BOOL m_bBarStyleCandleStick = TRUE;
  int m_nRefetchTickState = 0;
  BOOL m_bFrameDestroyed = FALSE;
  // The open property dialogs (not owned; each clears its pointer as it goes).
  CChartPropertiesDlg2* m_pPropertiesDlg = nullptr;
  CChartPropertiesObjectDlg* m_pPropertiesObjectDlg = nullptr;
  CChartPropertiesLineDlg* m_pPropertiesLineDlg = nullptr;
  std::unique_ptr<CPrefsSink2<CChartDoc>> m_pPrefsSink;
  std::unique_ptr<CChartPopupMenusMgr> m_pPopupMenusMgr = std::make_unique<CChartPopupMenusMgr>(this);
  BOOL m_bFixedScale = FALSE;
  // The object of the last right-click, which the context commands act on.
  LONG m_lRightClickObjectType = -1;
  std::string m_strRightClickObjectName;
  BOOL m_bDrawTrendLine = FALSE;
  BOOL m_bDrawHorizLine = FALSE;
  BOOL m_bDrawSpeedLine = FALSE;
  BOOL m_bDrawGannLine = FALSE;
  int m_nWindowSizeChanged = 0;
  CChartUIMgr m_uiMgr{this};
  CChartEventInfo m_currentEvent;
  CChartEventInfo m_rightClickEvent;
  BOOL m_bWindowSizeSeen = FALSE;
  CMatPtr<CSaveRestoreScrollPos> m_spSaveScrollPos{nullptr};
  CAutoRetryDataRequest m_autoRetry{this};
  BOOL m_bRefetchInProgress = FALSE;
  std::string m_strRefetchProperties;
};
