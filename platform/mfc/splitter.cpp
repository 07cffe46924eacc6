/*
 * Divides a window into a fixed grid of panes with bars between them that the user can drag.
 * CreateStatic comes first, then CreateView for each cell. Every row and column has an ideal, a
 * minimum and a current size; RecalcLayout turns the first two into the third and moves the panes.
 * Painting and hit testing both take the bars from those current sizes through Bars. A drag only
 * changes an ideal size and lays out again.
 */
#include <algorithm>

#include "mfc/afxext.h"
#include "ui/wnd.h"

namespace {
constexpr const char* kSplitterClass = "AfxSplitter";

const char* SplitterClass() {
  // A function-local static, so the class is registered once, on the first call.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kSplitterClass;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return kSplitterClass;
}
}  // namespace

CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
  if (m_hWnd || !parent || rows < 1 || cols < 1 || rows > 16 || cols > 16) return FALSE;
  // Filled before the window is made, because creation can already send a size message that lays
  // out the grid.
  m_rows.assign(static_cast<size_t>(rows), Info{});
  m_cols.assign(static_cast<size_t>(cols), Info{});
  RECT client{};
  parent->GetClientRect(&client);
  return CreateEx(0, SplitterClass(), "", style | WS_CHILD | WS_CLIPCHILDREN, client, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int col, const std::function<CView*()>& viewClass, SIZE initial,
                              CCreateContext* context) {
  // The splitter window must exist, and a cell that already has a pane is refused.
  if (!m_hWnd || row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount() || GetPane(row, col))
    return FALSE;
  CCreateContext made;
  // Works on a copy, so the caller's context keeps its own view class.
  if (context) made = *context;
  made.m_pNewViewClass = viewClass;
  const RECT rect{0, 0, initial.cx, initial.cy};
  // The id built from row and column is how GetPane finds this view again.
  CView* view = ZorCreateViewFromContext(&made, this, rect, static_cast<UINT>(IdFromRowCol(row, col)));
  if (!view) return FALSE;
  // A first size given is the pane's ideal one, as MFC takes it.
  Info& r = m_rows[static_cast<size_t>(row)];
  Info& c = m_cols[static_cast<size_t>(col)];
  // The first view with a size sets it for the whole row; later views in that row do not override
  // it. Nothing moves until the next RecalcLayout.
  if (initial.cy > 0 && r.ideal == 0) r.ideal = initial.cy;
  if (initial.cx > 0 && c.ideal == 0) c.ideal = initial.cx;
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (!m_hWnd) return nullptr;
  HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
  // Null also for a child window that has no lasting CWnd object.
  return pane ? CWnd::FromHandlePermanent(pane) : nullptr;
}

// Only records the sizes; they show after the next RecalcLayout.
void CSplitterWnd::SetRowInfo(int row, int ideal, int min) {
  if (row < 0 || row >= GetRowCount()) return;
  m_rows[static_cast<size_t>(row)].ideal = ideal;
  m_rows[static_cast<size_t>(row)].min = min;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& min) const {
  current = min = 0;
  if (row < 0 || row >= GetRowCount()) return;
  // The size from the last layout, not the ideal one set through SetRowInfo.
  current = m_rows[static_cast<size_t>(row)].current;
  min = m_rows[static_cast<size_t>(row)].min;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int min) {
  if (col < 0 || col >= GetColumnCount()) return;
  m_cols[static_cast<size_t>(col)].ideal = ideal;
  m_cols[static_cast<size_t>(col)].min = min;
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& min) const {
  current = min = 0;
  if (col < 0 || col >= GetColumnCount()) return;
  current = m_cols[static_cast<size_t>(col)].current;
  min = m_cols[static_cast<size_t>(col)].min;
}

// Shares a length out from first to last. For a length of 300, a gap of 6 and two entries, 294
// remain; an ideal of 100 leaves 194 for the second.
void CSplitterWnd::Lay(std::vector<Info>& infos, int length) {
  int left = std::max(length - kSplitterGap * static_cast<int>(infos.size() - 1), 0);
  for (size_t i = 0; i < infos.size(); ++i) {
    Info& info = infos[i];
    if (i + 1 == infos.size()) {
      // The last entry takes the rest, whatever its own ideal and minimum say.
      info.current = left;
    } else {
      // The minimum beats the ideal, but the room left beats both, so in a small window the later
      // entries shrink to 0.
      info.current = std::min(std::max(info.ideal, info.min), left);
      left -= info.current;
    }
  }
}

void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT client{};
  GetClientRect(&client);
  Lay(m_rows, client.bottom);
  Lay(m_cols, client.right);
  int y = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    const int height = m_rows[static_cast<size_t>(row)].current;
    int x = 0;
    for (int col = 0; col < GetColumnCount(); ++col) {
      const int width = m_cols[static_cast<size_t>(col)].current;
      // A cell without a pane still keeps its space.
      if (CWnd* pane = GetPane(row, col)) pane->MoveWindow(x, y, width, height);
      x += width + kSplitterGap;
    }
    y += height + kSplitterGap;
  }
  Invalidate();
}

// Lists the row bars first, then the column bars. HitTestBar and OnLButtonDown count on this
// order.
std::vector<RECT> CSplitterWnd::Bars() const {
  std::vector<RECT> bars;
  RECT client{};
  const_cast<CSplitterWnd*>(this)->GetClientRect(&client);
  int y = 0;
  for (size_t row = 0; row + 1 < m_rows.size(); ++row) {
    y += m_rows[row].current;
    bars.push_back(RECT{0, y, client.right, y + kSplitterGap});
    y += kSplitterGap;
  }
  int x = 0;
  for (size_t col = 0; col + 1 < m_cols.size(); ++col) {
    x += m_cols[col].current;
    bars.push_back(RECT{x, 0, x + kSplitterGap, client.bottom});
    x += kSplitterGap;
  }
  return bars;
}

CSplitterWnd::BarHit CSplitterWnd::HitTestBar(CPoint point) const {
  BarHit hit;
  const std::vector<RECT> bars = Bars();
  const size_t rowBars = m_rows.empty() ? 0 : m_rows.size() - 1;
  for (size_t i = 0; i < bars.size(); ++i) {
    const RECT& b = bars[i];
    // Right and bottom edges are exclusive. Where two bars cross, the row bar wins, as it comes
    // first and ends the search.
    if (point.x < b.left || point.x >= b.right || point.y < b.top || point.y >= b.bottom) continue;
    if (i < rowBars)
      hit.row = static_cast<int>(i);
    else
      hit.col = static_cast<int>(i - rowBars);
    break;
  }
  return hit;
}

void CSplitterWnd::OnDrawSplitter(CDC* dc, const RECT& bar) {
  dc->FillSolidRect(bar, GetSysColor(COLOR_BTNFACE));
  RECT inner = bar;
  inner.left += 1, inner.top += 1, inner.right -= 1, inner.bottom -= 1;
  dc->Draw3dRect(inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  for (const RECT& bar : Bars()) OnDrawSplitter(dc, bar);
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
  m_drag = HitTestBar(point);
  if (m_drag.row < 0 && m_drag.col < 0) return;
  // Turns the hit back into an index in Bars: with 3 rows there are 2 row bars, so column bar 0 is
  // at 3 - 1 + 0 = 2.
  const RECT bar = Bars()[static_cast<size_t>(m_drag.row >= 0 ? m_drag.row : GetRowCount() - 1 + m_drag.col)];
  // Remembers where inside the bar it was gripped, so the bar does not jump to the pointer on the
  // first move.
  m_dragFrom = m_drag.row >= 0 ? point.y - bar.top : point.x - bar.left;
  SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
  // Once the capture has gone elsewhere, moves no longer drag the bar.
  if ((m_drag.row < 0 && m_drag.col < 0) || ::GetCapture() != m_hWnd) return;
  // The row or column before the bar ends where the bar now begins.
  std::vector<Info>& infos = m_drag.row >= 0 ? m_rows : m_cols;
  const int index = m_drag.row >= 0 ? m_drag.row : m_drag.col;
  int start = 0;
  for (int i = 0; i < index; ++i) start += infos[static_cast<size_t>(i)].current + kSplitterGap;
  const int at = (m_drag.row >= 0 ? point.y : point.x) - m_dragFrom;
  // With start at 0, a bar dragged to 150 makes the ideal 150, or the minimum if that is larger.
  // Lay applies the upper limit. As the ideal is what changes, the new split survives later
  // resizing.
  infos[static_cast<size_t>(index)].ideal = std::max(at - start, infos[static_cast<size_t>(index)].min);
  RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (m_drag.row < 0 && m_drag.col < 0) return;
  // Applies the final position while the drag and the capture still stand; OnMouseMove would
  // ignore it after either is cleared.
  OnMouseMove(flags, point);
  m_drag = BarHit{};
  if (::GetCapture() == m_hWnd) ReleaseCapture();
}
