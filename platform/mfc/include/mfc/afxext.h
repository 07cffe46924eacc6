// CSplitterWnd in MFC's shape, static splitters only: a window of rows and
// columns of panes (each a view made from a creation context, child id
// AFX_IDW_PANE_FIRST + 16 * row + column) with a bar between neighbours.
// Rows and columns take their ideal sizes in order (at least their
// minimum), the last the rest; RecalcLayout places the panes. A person
// drags a bar with the left button to give its row or column another size.
// Owner thread of its window; deleted by its owner (it is a member of the
// frame, as MFC's splitters are).
#pragma once
#include <vector>

#include "mfc/afxview.h"

class ZOR_PLATFORM_API CSplitterWnd : public CWnd {
 public:
  // The gap a bar takes between two panes.
  static constexpr int kSplitterGap = 7;

  CSplitterWnd() = default;
  ~CSplitterWnd() override;

  // A splitter of rows x columns (each 1 to 16) as child `id` of `parent`, filling its client area.
  BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                    UINT id = AFX_IDW_PANE_FIRST);
  // Pane (row, col) as a view of the context's kind, `initial` its first size.
  virtual BOOL CreateView(int row, int col, const std::function<CView*()>& viewClass, SIZE initial,
                          CCreateContext* context);
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
  CWnd* GetPane(int row, int col) const;
  static int IdFromRowCol(int row, int col) { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col; }
  void SetRowInfo(int row, int ideal, int min);
  // The row's size as last laid out and its minimum.
  void GetRowInfo(int row, int& current, int& min) const;
  void SetColumnInfo(int col, int ideal, int min);
  void GetColumnInfo(int col, int& current, int& min) const;
  // Lays the panes out again in the splitter's client area.
  virtual void RecalcLayout();

 protected:
  // The bar under a point: a row's bar (index of the row above it), a
  // column's, or none (-1 in both).
  struct BarHit {
    int row = -1, col = -1;
  };
  BarHit HitTestBar(CPoint point) const;
  virtual void OnDrawSplitter(CDC* dc, const RECT& bar);
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  struct Info {
    int ideal = 0, min = 0, current = 0;
  };
  // Sizes for a length from ideal and minimum sizes, the last the rest.
  static void Lay(std::vector<Info>& infos, int length);
  std::vector<RECT> Bars() const;

  std::vector<Info> m_rows, m_cols;
  BarHit m_drag;     // the bar being dragged
  int m_dragFrom = 0;  // the pointer's offset into the bar when the drag began
};
