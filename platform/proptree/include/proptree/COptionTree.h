// COptionTree: the property-tree control the chart's property dialogs show,
// in the shape of the option-tree kit they were written for. A tree of
// items, each a row with a label in the left column and its value in the
// right: categories (which expand and collapse), colour swatches, check
// boxes, digit edits and radio choices. The tree owns its items; everything
// runs on the thread that owns its window.
// Keys: Up and Down move the selection over the visible rows, Left and Right
// collapse and expand a category, Space toggles a check box, picks the next
// radio choice, opens a colour item's colour dialog or toggles a category
// (Enter opens the colour dialog too; elsewhere it stays the dialog's),
// digits and Backspace edit an edit item. A click on a value does what
// Space does. Each change a user makes is told to the tree's parent:
// WM_NOTIFY OT_NOTIFY_ITEMCHANGED with an NMOPTIONTREE naming the item.
// Rows taller than the window scroll: the window's vertical bar, the wheel
// (three rows a notch), Page Up, Page Down, Home and End; the selected row
// is kept in view.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/afxwin.h"
#include "ui/controls.h"
#include "ui/scrollbar.h"

// Tree options.
constexpr DWORD OT_OPTIONS_SHADEEXPANDCOLUMN = 0x08;
constexpr DWORD OT_OPTIONS_SHADEROOTITEMS = 0x10;
// Item options.
constexpr DWORD OT_EDIT_NUMERICAL = 0x200;
constexpr DWORD OT_CHECKBOX_SHOWCHECK = 0x400;

// Notification of an item a user changed.
constexpr UINT OT_NOTIFY_ITEMCHANGED = 0x0201;

class COptionTree;
class COptionTreeItem;

struct NMOPTIONTREE {
  NMHDR hdr;
  COptionTreeItem* pItem;
};

class COptionTreeItem {
 public:
  virtual ~COptionTreeItem() = default;
  void SetLabelText(const std::string& text) { m_label = text; }
  const std::string& GetLabelText() const { return m_label; }
  void Expand(BOOL expand) { m_expanded = expand != FALSE; }
  BOOL IsExpanded() const { return m_expanded ? TRUE : FALSE; }
  UINT GetCtrlID() const { return m_id; }
  COptionTreeItem* GetParent() const { return m_parent; }
  const std::vector<std::unique_ptr<COptionTreeItem>>& GetChildren() const { return m_children; }
  // The value as the right column shows it ("" for a category).
  virtual std::string ValueText() const { return {}; }
  virtual bool IsCategory() const { return true; }
  // Space on the selected row, or a click on its value; `owner` the tree.
  // TRUE when the item's value changed.
  virtual BOOL OnSpace(CWnd&) { return FALSE; }
  virtual BOOL OnChar(UINT) { return FALSE; }
  virtual void DrawValue(CDC&, const RECT&) const {}

 private:
  friend class COptionTree;
  std::string m_label;
  bool m_expanded = false;
  UINT m_id = 0;
  COptionTreeItem* m_parent = nullptr;
  std::vector<std::unique_ptr<COptionTreeItem>> m_children;
};

class COptionTreeItemColor : public COptionTreeItem {
 public:
  BOOL CreateColorItem(DWORD options, COLORREF colour, COLORREF automatic);
  COLORREF GetColor() const { return m_colour; }
  void SetColor(COLORREF colour) { m_colour = colour; }
  std::string ValueText() const override;
  bool IsCategory() const override { return false; }
  // The colour dialog over `owner`, from the item's colour; TRUE when the
  // user's OK changed it.
  BOOL OnSpace(CWnd& owner) override;
  void DrawValue(CDC& dc, const RECT& r) const override;

 private:
  COLORREF m_colour = 0;
};

class COptionTreeItemCheckBox : public COptionTreeItem {
 public:
  BOOL CreateCheckBoxItem(BOOL checked, DWORD options);
  int GetCheck() const { return m_checked ? 1 : 0; }
  void SetCheck(BOOL checked) { m_checked = checked != FALSE; }
  std::string ValueText() const override { return m_checked ? "[x]" : "[ ]"; }
  bool IsCategory() const override { return false; }
  BOOL OnSpace(CWnd&) override;
  void DrawValue(CDC& dc, const RECT& r) const override;

 private:
  bool m_checked = false;
};

class COptionTreeItemEdit : public COptionTreeItem {
 public:
  BOOL CreateEditItem(DWORD options, DWORD style);
  void SetWindowText(const std::string& text) { m_text = text; }
  std::string GetWindowText() const { return m_text; }
  std::string ValueText() const override { return m_text; }
  bool IsCategory() const override { return false; }
  BOOL OnChar(UINT ch) override;
  void DrawValue(CDC& dc, const RECT& r) const override;

 private:
  std::string m_text;
  bool m_digitsOnly = false;
};

class COptionTreeItemRadio : public COptionTreeItem {
 public:
  BOOL CreateRadioItem();
  void InsertNewRadio(const std::string& text, BOOL checked);
  // The index of the checked choice, from 0; -1 when none is.
  int GetCheckedRadio() const;
  void SetCheckedRadio(int index);
  std::string ValueText() const override;
  bool IsCategory() const override { return false; }
  BOOL OnSpace(CWnd&) override;
  void DrawValue(CDC& dc, const RECT& r) const override;

 private:
  std::vector<std::pair<std::string, bool>> m_choices;
};

class COptionTree : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, DWORD treeOptions, UINT id);
  int GetColumn() const { return m_column; }
  void SetColumn(int width) { m_column = width; }
  // Takes the item; it becomes the last child of `parent` (a root item
  // without one). Answers the item, or null when the item is null.
  template <class T>
  T* InsertItem(T* item, COptionTreeItem* parent = nullptr) {
    return static_cast<T*>(Insert(std::unique_ptr<COptionTreeItem>(item), parent));
  }
  void UpdatedItems() { Refresh(); }
  void ExpandAllItems();
  void CollapseAllItems();
  COptionTreeItem* FindItem(UINT id) const;
  // The rows shown, in order: every root item and the children of expanded items.
  std::vector<COptionTreeItem*> VisibleItems() const;
  COptionTreeItem* GetSelected() const { return m_selected; }
  // Selects the item and scrolls it into view.
  void SetSelected(COptionTreeItem* item);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

 private:
  COptionTreeItem* Insert(std::unique_ptr<COptionTreeItem> item, COptionTreeItem* parent);
  // Space or a click on the value of `item`: its change drawn and told.
  void Activate(COptionTreeItem* item);
  void Changed(COptionTreeItem* item);
  // The rows shown changed: the bar follows, the window repaints.
  void Refresh();
  // The rows that fit the window (at least one).
  int PageRows() const;
  void ScrollTo(int top);
  void EnsureVisible(COptionTreeItem* item);
  static constexpr int kRowHeight = 18;
  std::vector<std::unique_ptr<COptionTreeItem>> m_roots;
  COptionTreeItem* m_selected = nullptr;
  int m_top = 0;    // the first row in view
  int m_wheel = 0;  // the wheel's turn short of a notch
  int m_column = 130;
  DWORD m_options = 0;
  UINT m_nextId = 1000;
};
