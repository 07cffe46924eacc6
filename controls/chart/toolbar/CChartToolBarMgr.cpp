/*
 * Builds the two toolbar rows from the chart_toolbar lists and keeps a button table per row, which
 * click handling, tool tips and state queries use to find the row that holds a button. Tool tips,
 * chart and document have to be set before InitializeToolBars, which fills the first row and
 * measures its full width. ParentSizeChanged compares the frame with that width and moves the
 * trailing buttons to the second row or back. Clicks enter through OnCmdMsg, reach OnCommandRange
 * and mostly leave through Execute as document commands, while zooming and scrolling call the
 * chart directly.
 */
#include "CChartToolBarMgr.h"

#include "CChartCommand.h"
#include "CChartDoc.h"
#include "CChartErrorMgr.h"
#include "CChartMgr.h"
#include "CChartPopupMenu.h"
#include "CChartView.h"
#include "ChartToolBarButtons.h"
#include "ui/menu.h"

namespace {
constexpr int kPixelsPerInch = 96;  // the screen's logical inch
// 0.93 of an inch at 96 pixels is 89.28, which the cast cuts to 89 pixels.
constexpr int kEditWidth = static_cast<int>(0.93 * kPixelsPerInch);
constexpr SIZE kButtonSize{20, 20};
constexpr UINT kToolBarId = 59392;  // AFX_IDW_TOOLBAR
constexpr int kIntervalsMenu = 17420;
constexpr DWORD kEditStyle = 0x50000280;

// CheckGroup makes the toolbar control itself release the previously checked neighbour. Such a
// group ends at the next separator, so the separators in the button lists decide which buttons
// exclude one another.
BYTE StyleOf(ChartButtonKind kind) {
  switch (kind) {
    case ChartButtonKind::Check: return TBSTYLE_CHECK;
    case ChartButtonKind::CheckGroup: return TBSTYLE_CHECKGROUP;
    case ChartButtonKind::DropDown: return TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
    default: return TBSTYLE_BUTTON;
  }
}
}  // namespace

CChartToolBarMgr::CChartToolBarMgr(CChartToolBar* first, CChartToolBar* second)
    : m_pToolBar1(first), m_pToolBar2(second) {
  m_pToolBar1->SetManager(this);
  m_pToolBar2->SetManager(this);
  LOGFONT lf{};
  // A negative height asks for characters 13 units high, while a positive one would measure the
  // whole cell including its leading.
  lf.lfHeight = -13;
  lf.lfWeight = 400;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
  m_font.CreateFontIndirect(&lf);
}

// The rows must still exist here, since the destructor calls them. They only borrow the tool tips,
// so their pointers are set to null before the tips are deleted. The edit window goes in the body,
// before the member font it was given is destroyed.
CChartToolBarMgr::~CChartToolBarMgr() {
  if (m_pEditSymbol && m_pEditSymbol->m_hWnd) m_pEditSymbol->DestroyWindow();
  delete m_pEditSymbol;
  m_pToolBar1->SetToolTips(nullptr);
  m_pToolBar2->SetToolTips(nullptr);
  for (CToolTipCtrl* tip : {m_pToolTip1, m_pToolTip2}) {
    if (tip && tip->m_hWnd) tip->DestroyWindow();
    delete tip;
  }
  m_tables.clear();
  m_spChart.Release();
}

// Runs before the rows are built: AddToolTip returns quietly when a row's tip control is absent,
// and the buttons would then stay without tips. The manager owns both controls.
void CChartToolBarMgr::CreateToolTipCtrl(CWnd* parent) {
  m_pToolTip1 = new CToolTipCtrl;
  m_pToolTip2 = new CToolTipCtrl;
  m_pToolTip1->Create(parent, 0x01);  // TTS_ALWAYSTIP
  m_pToolTip2->Create(parent, 0x01);
  m_pToolBar1->SetToolTips(m_pToolTip1);
  m_pToolBar2->SetToolTips(m_pToolTip2);
}

void CChartToolBarMgr::SetDoc(CChartDoc* doc) {
  m_pDoc = doc;
  m_pToolBar1->SetDoc(doc);
  m_pToolBar2->SetDoc(doc);
}

// Replaces the row's table, so a pointer obtained earlier from GetBtnInfos for the same row is
// invalid afterwards.
CChartToolBarButtonInfos* CChartToolBarMgr::NewTable(CChartToolBar* row) {
  auto& slot = m_tables[row];
  slot = std::make_unique<CChartToolBarButtonInfos>();
  return slot.get();
}

CChartToolBarButtonInfos* CChartToolBarMgr::GetBtnInfos(CChartToolBar* row) {
  auto it = m_tables.find(row);
  return it == m_tables.end() ? nullptr : it->second.get();
}

// The first row is searched before the second, so an id present in both is found in the first.
// Moving a button therefore means removing it from one table before it is added to the other.
BOOL CChartToolBarMgr::GetBtnInfo(int id, CMatPtr<CChartToolBarButtonInfo>* out) {
  for (CChartToolBar* row : {m_pToolBar1, m_pToolBar2})
    if (CChartToolBarButtonInfos* t = GetBtnInfos(row); t && t->Get(id, out)) return TRUE;
  return FALSE;
}

int CChartToolBarMgr::GetBtnIndex(int id) {
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  return GetBtnInfo(id, &info) ? info->m_nIndex : -1;
}

void CChartToolBarMgr::AddToolBarItem(CChartToolBar* row, int id) {
  CChartToolBarButtonInfos* table = GetBtnInfos(row);
  if (!table || !row->m_hWnd) return;
  int lastId = -1, lastIndex = -1;
  table->GetLastButtonIDAndIndex(&lastId, &lastIndex);
  // An empty table reports -1, which gives index 0 for the first button. The same index goes to
  // the table and to the control, so both must hold the same number of buttons.
  const int index = lastIndex + 1;
  table->Add(id, index);
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  if (!table->Get(id, &info)) return;
  CChartTBButton button;
  button.idCommand = id;
  button.fsState = TBSTATE_ENABLED;
  button.iString = -1;
  // Find knows no entry for id 0, so the zeros in the button lists become separators here.
  if (const ChartToolBarButton* b = chart_toolbar::Find(id)) {
    button.iBitmap = b->image;
    button.fsStyle = StyleOf(b->kind);
    if (b->kind == ChartButtonKind::DropDown) button.iString = 0;
  } else {
    button.iBitmap = -1;
    button.fsStyle = TBSTYLE_SEP;
  }
  // Set before AddToolTip, which learns from this field the row whose tip control and button
  // rectangle it needs.
  info->m_pToolBar = row;
  *info->m_spButton.GetPtr() = button;
  row->InsertButton(index, &button);
  // The tip comes after the insertion because its rectangle is read from the button's place in the
  // control.
  if (const ChartToolBarButton* b = chart_toolbar::Find(id); b && b->tip) AddToolTip(id);
}

// A button that leaves its row takes its tip along, so that the row's empty
// space shows none.
void CChartToolBarMgr::DeleteToolBarItem(CChartToolBar* row, int index) {
  // Only the control and the tip are touched here; a caller that keeps its table must remove the
  // same index there too. The button is read before the deletion because its id identifies the
  // tip.
  TBBUTTON button{};
  CToolTipCtrl* tips = GetToolTips(row);
  if (tips && tips->m_hWnd && row->GetButton(index, &button) && chart_toolbar::Find(button.idCommand))
    tips->DelTool(row, static_cast<UINT_PTR>(button.idCommand));
  row->DeleteButton(index);
}

void CChartToolBarMgr::AddEditSymbol(CChartToolBar* row) {
  CChartToolBarButtonInfos* table = GetBtnInfos(row);
  if (!table) return;
  int lastId = -1, lastIndex = -1;
  table->GetLastButtonIDAndIndex(&lastId, &lastIndex);
  const int index = lastIndex + 1;
  table->Add(chart_toolbar::kEditSymbol, index);
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  if (!table->Get(chart_toolbar::kEditSymbol, &info)) return;
  info->m_pToolBar = row;
  CChartTBButton placeholder;
  placeholder.idCommand = chart_toolbar::kEditSymbol;
  placeholder.fsStyle = TBSTYLE_SEP;
  placeholder.fsState = TBSTATE_ENABLED;
  placeholder.iBitmap = -1;
  *info->m_spButton.GetPtr() = placeholder;
  row->InsertButton(index, &placeholder);
  // The placeholder gets its width before the later buttons are added, so that their positions,
  // and the tip rectangles taken from them, already allow for the 89 pixels of the edit box.
  CChartTBButtonInfo size;
  size.dwMask = TBIF_SIZE;
  size.cx = static_cast<WORD>(kEditWidth);
  row->SetButtonInfo(chart_toolbar::kEditSymbol, &size);
  RECT r{};
  row->GetItemRect(index, &r);
  r.right = r.left + kEditWidth;
  r.top += 2;
  r.bottom -= 2;
  if (!m_pEditSymbol) m_pEditSymbol = new CChartEditSymbol(*row);
  // The edit box is created once. When the row is rebuilt its window already exists and is kept,
  // so completion is not attached a second time.
  if (m_pEditSymbol->m_hWnd) return;
  if (m_pEditSymbol->CreateEx(0, "EDIT", "", kEditStyle, r, row, chart_toolbar::kEditSymbol)) {
    info->m_pChild = m_pEditSymbol;
    row->AttachAutoComplete(chart_toolbar::kEditSymbol);
    m_pEditSymbol->SetFont(&m_font);
  }
}

void CChartToolBarMgr::AddToolTip(int id) {
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  if (!GetBtnInfo(id, &info) || !info->m_pToolBar) return;
  CToolTipCtrl* tip = info->m_pToolBar == m_pToolBar1 ? m_pToolTip1 : m_pToolTip2;
  const ChartToolBarButton* b = chart_toolbar::Find(id);
  const int index = info->m_pToolBar->CommandToIndex(id);
  RECT r{};
  if (!tip || !tip->m_hWnd || !b || !b->tip || index < 0 || !info->m_pToolBar->GetItemRect(index, &r)) return;
  tip->AddTool(info->m_pToolBar, std::string(b->tip), &r, static_cast<UINT_PTR>(id));
}

void CChartToolBarMgr::InitializeToolBars() {
  InitializeToolBar1Composite();
  // The style buttons were built in the first row just now, so they are pressed there. The pair
  // shows opposite states: a candlestick bar style presses 4129 and releases 4128.
  if (GetBtnIndex(4129) >= 0 && m_pDoc && m_pToolBar1->m_hWnd) {
    const BOOL candle = m_pDoc->IsBarStyleCandleStick();
    m_pToolBar1->PressButton(4129, candle);
    m_pToolBar1->PressButton(4128, !candle);
  }
}

void CChartToolBarMgr::InitializeToolBar1Composite() {
  NewTable(m_pToolBar1);
  if (!m_pToolBar1->m_hWnd) return;
  while (m_pToolBar1->GetButtonCount() > 0) DeleteToolBarItem(m_pToolBar1, 0);
  m_pToolBar1->SetButtonSize(kButtonSize);
  m_pToolBar1->SetImageLabels(chart_toolbar::ImageLabels());
  for (int id : chart_toolbar::LeadingPart())
    id == chart_toolbar::kEditSymbol ? AddEditSymbol(m_pToolBar1) : AddToolBarItem(m_pToolBar1, id);
  for (int id : chart_toolbar::TrailingPart()) AddToolBarItem(m_pToolBar1, id);
  CChartToolBarButtonInfos* table = GetBtnInfos(m_pToolBar1);
  int lastId = -1, lastIndex = -1;
  table->GetLastButtonIDAndIndex(&lastId, &lastIndex);
  // The right edge of the last button is measured while the complete row is present, and it is the
  // width that ParentSizeChanged tests against. The leading part has 16 entries and the trailing
  // part 25, so the last index is 40 and the full count 41.
  RECT last{};
  m_pToolBar1->GetItemRect(lastIndex, &last);
  table->SetWidth(last.right);
  m_nFullFirstRowCount = lastIndex + 1;
  if (m_pDoc) {
    m_pDoc->InitializeCommandsIntervals();
    m_pDoc->InitializeCommandsStyles();
    m_pDoc->InitializeCommandsAddIndicator();
    m_pDoc->InitializeCommandsProperties();
    m_pDoc->InitializeCommandsTemplates();
  }
}

void CChartToolBarMgr::InitializeToolBar2OnDemand() {
  NewTable(m_pToolBar2);
  if (!m_pToolBar2->m_hWnd) return;
  while (m_pToolBar2->GetButtonCount() > 0) DeleteToolBarItem(m_pToolBar2, 0);
  m_pToolBar2->SetButtonSize(kButtonSize);
  m_pToolBar2->SetImageLabels(chart_toolbar::ImageLabels());
  for (int id : chart_toolbar::TrailingPart()) AddToolBarItem(m_pToolBar2, id);
}

// Refills the second row after RemoveButtonsAndInfoToolBar2 has emptied it; buttons still there
// would not be removed. The loop starts at 1 and so leaves out the leading separator, which makes
// 4116 the first button.
void CChartToolBarMgr::AddButtonsToolBar2() {
  NewTable(m_pToolBar2);
  if (!m_pToolBar2->m_hWnd) return;
  m_pToolBar2->SetButtonSize(kButtonSize);
  const auto& part = chart_toolbar::TrailingPart();
  for (size_t i = 1; i < part.size(); ++i) AddToolBarItem(m_pToolBar2, part[i]);
}

void CChartToolBarMgr::AddTrailingButtonsToolBar1Composite() {
  for (int id : chart_toolbar::TrailingPart()) AddToolBarItem(m_pToolBar1, id);
}

void CChartToolBarMgr::RemoveTrailingButtonsToolBar1Composite() {
  CChartToolBarButtonInfos* table = GetBtnInfos(m_pToolBar1);
  if (!table) return;
  for (;;) {
    int id = -1, index = -1;
    table->GetLastButtonIDAndIndex(&id, &index);
    // Stops at 4139, the last button of the leading part. From a full row of 41 this removes 25
    // entries and leaves 16; a second call finds 4139 at the end and changes nothing.
    if (index < 0 || id == m_nLastIDToolBar1) return;
    DeleteToolBarItem(m_pToolBar1, index);
    table->RemoveByIndex(index);
  }
}

void CChartToolBarMgr::RemoveButtonsAndInfoToolBar2() {
  CChartToolBarButtonInfos* table = GetBtnInfos(m_pToolBar2);
  if (!table) return;
  // Counts down so that the indexes still to be visited do not shift. The emptied table stays in
  // the map, which is how ParentSizeChanged later knows that the second row was already set up.
  for (int i = table->GetCount() - 1; i >= 0; --i) {
    DeleteToolBarItem(m_pToolBar2, i);
    table->RemoveByIndex(i);
  }
}

void CChartToolBarMgr::ParentSizeChanged(int cx, int cy) {
  CChartToolBarButtonInfos* first = GetBtnInfos(m_pToolBar1);
  // A zero size, as a minimised window reports, must not move buttons, and neither can a row that
  // has not been built yet.
  if (cx == 0 || cy == 0 || !m_pToolBar1->m_hWnd || !first || m_pToolBar1->GetButtonCount() == 0) return;
  const int width = first->GetWidth();
  if (cx >= width) {
    // A row that is already complete is left alone, so repeated size changes above the limit do
    // not add the trailing part again.
    if (m_pToolBar1->GetButtonCount() != m_nFullFirstRowCount) {
      RemoveButtonsAndInfoToolBar2();
      AddTrailingButtonsToolBar1Composite();
      first->EnableButtons(m_pToolBar1, TRUE);
    }
    if (m_pToolBar2->m_hWnd) m_pToolBar2->ShowWindow(SW_HIDE);
  } else {
    const int before = first->GetCount();
    // The first row gives up its buttons before the second is filled, because GetBtnInfo prefers
    // the first row and would attach the new tips there. An unchanged count means that the
    // trailing part had already moved.
    RemoveTrailingButtonsToolBar1Composite();
    if (first->GetCount() != before && m_pToolBar2->m_hWnd) {
      if (GetBtnInfos(m_pToolBar2)) AddButtonsToolBar2();
      else InitializeToolBar2OnDemand();
      m_pToolBar2->ShowWindow(SW_SHOW);
      // Looked up again because both ways of filling the second row replace its table.
      if (CChartToolBarButtonInfos* second = GetBtnInfos(m_pToolBar2)) second->EnableButtons(m_pToolBar2, TRUE);
    }
  }
  SetFocusOnEditSymbol();
}

void CChartToolBarMgr::SetFocusOnEditSymbol() {
  if (!m_pEditSymbol || !m_pEditSymbol->m_hWnd) return;
  m_pEditSymbol->SetFocus();
  m_pEditSymbol->SelectAll();
}

void CChartToolBarMgr::SetSymbol(const std::string& text) {
  if (m_pEditSymbol && m_pEditSymbol->m_hWnd) m_pEditSymbol->SetWindowText(text);
}

void CChartToolBarMgr::UpdateButtons() {
  if (m_pEditSymbol && m_pEditSymbol->m_hWnd) m_pEditSymbol->EnableWindow(TRUE);
  if (!m_pDoc || !m_pDoc->GetDataMgr()) return;
  const BOOL tick = m_pDoc->GetDataMgr()->IsCurSpanTick();
  const BOOL candle = !tick && m_pDoc->IsChartStyleCandleStick();
  for (int id = 4128; id <= 4137; ++id) {
    CMatPtr<CChartToolBarButtonInfo> info(nullptr);
    if (!GetBtnInfo(id, &info) || !info->m_pToolBar || !info->m_pToolBar->m_hWnd) continue;
    // The chart styles from 4130 up need a span other than tick, while 4128 and 4129 also need a
    // candlestick chart. A tick span disables all ten; a daily Renko chart enables 4130 to 4137
    // and disables the other two.
    const BOOL enable = id >= 4130 ? !tick : candle;
    info->m_pToolBar->EnableButton(id, enable);
  }
}

void CChartToolBarMgr::ProcessEditSymbolReturnKey(const std::string& symbol) {
  if (!m_pDoc) return;
  // A request still running for the old symbol is cancelled before the new symbol is set.
  if (CChartMgr::IsAnyPendingRequest(m_pDoc)) CChartMgr::NotifyCancelCurRequest(m_pDoc);
  m_pDoc->SetSymbol(symbol.c_str(), nullptr);
}

void CChartToolBarMgr::Execute(int command, CObject* sender) {
  if (m_pDoc) m_pDoc->ExecuteCommand(command, sender);
}

BOOL CChartToolBarMgr::ReadChecked(int id) {
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  if (!GetBtnInfo(id, &info) || !info->m_pToolBar) return FALSE;
  const int state = info->m_pToolBar->GetState(id);
  if (state < 0) return FALSE;
  // Checked alone gives TRUE, pressed alone also gives TRUE, and both together give FALSE. A
  // negative state means the button was not found and counts as unchecked.
  BOOL checked = (state & TBSTATE_CHECKED) != 0;
  if (state & TBSTATE_PRESSED) checked = !checked;
  return checked;
}

BOOL CChartToolBarMgr::OnCmdMsg(UINT id, int code, void*, void*) {
  // Code 0 is a plain command notification. The whole range 4096 to 4494 is claimed, so an id such
  // as 4200 returns TRUE although OnCommandRange does nothing with it.
  if (code != 0 || id < 4096 || id > 4494) return FALSE;
  OnCommandRange(id);
  return TRUE;
}

void CChartToolBarMgr::OnCommandRange(UINT uid) {
  const int id = static_cast<int>(uid);
  if (id < chart_toolbar::kFirstButton || id > chart_toolbar::kLastButton || (id >= 4106 && id <= 4110)) return;
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  // The cases from 4111 up use info without testing it, so a button missing from both rows ends
  // here. 4104 and 4105 do not need it.
  if (id >= 4111 && !GetBtnInfo(id, &info)) return;
  const ChartToolBarButton* b = chart_toolbar::Find(id);
  auto checkedNow = [&] {
    const int state = info->m_pToolBar ? info->m_pToolBar->GetState(id) : -1;
    return state >= 0 && (state & TBSTATE_CHECKED) ? TRUE : FALSE;
  };
  switch (id) {
    case 4104:
      // The first click starts the zoom and sets the state to 1; another click before ChartZoomed
      // arrives only sets it back to 0. A COM failure is caught and reported, so it does not leave
      // the handler.
      if (m_nZoomState == 0) {
        m_nZoomState = 1;
        try {
          if (m_spChart) m_spChart->ZoomUserDefined();
        } catch (const _com_error& e) {
          CChartErrorMgr::ProcessError2(e.Description().c_str(), "ChartToolBar", 2782);
        }
        if (m_pDoc) m_pDoc->GetUIMgr()->SetState(CChartUIMgr::kUserDefinedZoom);
      } else {
        m_nZoomState = 0;
      }
      return;
    case 4105:
      if (m_pDoc) m_pDoc->ResetZoom();
      return;
    case 4111:
    case 4112:
    case 4113:
    case 4114:
      // The control has already switched the check when the command arrives, so the new state is
      // read from it. The tool's id is remembered for StopLineDrawing.
      info->m_bChecked = checkedNow();
      if (info->m_bChecked) {
        Execute(b->command);
        m_nCurLineTool = id;
      }
      return;
    case 4115:
      info->m_bChecked = checkedNow();
      if (info->m_bChecked && IsLineDrawing()) StopLineDrawing();
      return;
    case 4116:
    case 4117:
      info->m_bChecked = checkedNow();
      // For the crosshair, 4116, this runs 17600 when the click checked it and 17601 when it
      // unchecked it.
      Execute(info->m_bChecked ? b->command : b->uncheckedCommand);
      return;
    case 4128:
      Execute(17631);
      if (GetBtnIndex(4129) >= 0) m_pToolBar1->PressButton(4129, FALSE);
      return;
    case 4129:
      Execute(17630);
      if (GetBtnIndex(4128) >= 0) m_pToolBar1->PressButton(4128, FALSE);
      return;
    case 4138: {
      // Both directions use command 17608; a sender object is passed for switching on and null for
      // switching off.
      if (ReadChecked(id)) {
        CChartCommand sender(17608, nullptr);
        Execute(17608, &sender);
      } else {
        Execute(17608);
      }
      return;
    }
    case 4139:
      if (CChartView* view = m_pDoc ? m_pDoc->GetView() : nullptr) view->GetScrollBarMgr().ShowScrollBar(ReadChecked(id));
      return;
    default:
      if (b && b->command) Execute(b->command);  // intervals and price styles
      return;
  }
}

void CChartToolBarMgr::OnToolbarDropDown(const NMTOOLBAR* nm) {
  if (!nm || nm->iItem != 4106 || !m_pDoc) return;
  CMatPtr<CChartPopupMenu> menu(nullptr);
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  if (!m_pDoc->GetPopupMenu(kIntervalsMenu, &menu) || !menu.GetPtr() || !GetBtnInfo(4106, &info) ||
      !info->m_pToolBar)
    return;
  RECT r{};
  info->m_pToolBar->GetItemRect(info->m_pToolBar->CommandToIndex(4106), &r);
  info->m_pToolBar->ClientToScreen(&r);
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it, and 0 when the
  // menu is dismissed. The menu needs screen coordinates, hence the conversion before it.
  const int command = static_cast<int>(TrackPopupMenu(menu->GetHMenu(), TPM_RETURNCMD, r.left, r.bottom, 0,
                                                      info->m_pToolBar->m_hWnd, nullptr));
  if (command > 0) Execute(command);
}

void CChartToolBarMgr::ChartZoomIn() {
  if (m_spChart) m_spChart->ZoomIn(m_nZoomStep);
}
void CChartToolBarMgr::ChartZoomOut() {
  if (m_spChart) m_spChart->ZoomOut(m_nZoomStep);
}
void CChartToolBarMgr::ChartScrollLeft(int n) {
  // An n of -1 stands for the manager's own scroll step.
  if (m_spChart) m_spChart->ScrollLeft(n == -1 ? m_nScrollStep : n);
}
void CChartToolBarMgr::ChartScrollRight(int n) {
  if (m_spChart) m_spChart->ScrollRight(n == -1 ? m_nScrollStep : n);
}

void CChartToolBarMgr::ChartZoomed() {
  if (m_nZoomState != 1) return;
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  if (!GetBtnInfo(4104, &info) || !info->m_pToolBar) return;
  info->m_pToolBar->CheckButton(4104, FALSE);
  m_nZoomState = 0;
}

BOOL CChartToolBarMgr::IsCrosshairVisible() {
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  // A missing button gives -1, whose bits would pass the checked test, so the test for a state of
  // at least 0 is needed as well.
  return GetBtnInfo(4116, &info) && info->m_pToolBar && (info->m_pToolBar->GetState(4116) & TBSTATE_CHECKED) &&
                 info->m_pToolBar->GetState(4116) >= 0
             ? TRUE
             : FALSE;
}

BOOL CChartToolBarMgr::IsInfoBoxVisible() {
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  return GetBtnInfo(4117, &info) && info->m_pToolBar && info->m_pToolBar->GetState(4117) >= 0 &&
                 (info->m_pToolBar->GetState(4117) & TBSTATE_CHECKED)
             ? TRUE
             : FALSE;
}

void CChartToolBarMgr::StopLineDrawing() {
  static constexpr int kStops[] = {17611, 17613, 17615, 17617};
  // Keeps the array index between 0 and 3 and returns when no tool is active. Tool 4113 gives
  // index 2 and command 17615, one above the 17614 that started it.
  if (m_nCurLineTool < 4111 || m_nCurLineTool > 4114) return;
  Execute(kStops[m_nCurLineTool - 4111]);
  m_nCurLineTool = -1;
}

void CChartToolBarMgr::EnableToolBars(BOOL enable) {
  for (CChartToolBar* row : {m_pToolBar1, m_pToolBar2})
    if (row->m_hWnd) row->EnableWindow(enable);
}

void CChartToolBarMgr::SetFixedScale(BOOL on) {
  CMatPtr<CChartToolBarButtonInfo> info(nullptr);
  if (!GetBtnInfo(4138, &info) || !info->m_pToolBar) return;
  // SetState overwrites the whole state, so the current bits are read first and the enabled bit
  // survives. An enabled button with state 4 becomes 7 when switched on and 4 again when switched
  // off.
  int state = info->m_pToolBar->GetState(4138);
  if (state < 0) return;
  if (on) state |= TBSTATE_CHECKED | TBSTATE_PRESSED;
  else state &= ~(TBSTATE_CHECKED | TBSTATE_PRESSED);
  info->m_pToolBar->SetState(4138, static_cast<UINT>(state));
}
