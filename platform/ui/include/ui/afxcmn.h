// The common controls in the MFC shape: progress bar, list view (report
// style), its header, and tool tips. Owner thread only, like every CWnd.
#pragma once
#include "ui/afxwin.h"

class ZOR_PLATFORM_API CProgressCtrl : public CWnd {
 public:
  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const;
};

class ZOR_PLATFORM_API CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const;
};

class ZOR_PLATFORM_API CListCtrl : public CWnd {
 public:
  CListCtrl() = default;
  ~CListCtrl() override;
  int InsertColumn(int column, const std::string& heading, int format = 0, int width = -1);
  int GetColumnCount() const;
  std::string GetColumnHeading(int column) const;
  int InsertItem(int index, const std::string& text);
  BOOL SetItemText(int index, int subItem, const std::string& text);
  std::string GetItemText(int index, int subItem) const;
  int GetItemCount() const;
  BOOL DeleteAllItems();
  // LVSCW_AUTOSIZE: the widest cell; LVSCW_AUTOSIZE_USEHEADER: cells and heading.
  BOOL SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;
  DWORD SetExtendedStyle(DWORD style);
  DWORD GetExtendedStyle() const;
  // The header's own CHeaderCtrl when one took the window (a CListHeaderCtrl,
  // say), else a wrapper the list keeps, which never owns the window.
  CHeaderCtrl* GetHeaderCtrl();
  // The width of a text in the list's font.
  int GetStringWidth(const std::string& text) const;

  int InsertItem(const LVITEM* item);
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL DeleteItem(int index);
  // Reads into a buffer of `size` bytes, as the control's callers do.
  int GetItemText(int index, int subItem, char* buffer, int size) const;
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  UINT GetItemState(int index, UINT mask) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  int GetNextItem(int start, int flags) const;
  UINT GetSelectedCount() const;
  int GetSelectionMark() const;
  int SetSelectionMark(int index);
  BOOL EnsureVisible(int index, BOOL partialOk);
  int FindItem(const LVFINDINFO* find, int start = -1) const;
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
  // LVS_EX_CHECKBOXES: a row's check box.
  BOOL GetCheck(int index) const;
  BOOL SetCheck(int index, BOOL check = TRUE);
  // The in-place editor (null when refused or none is open); a wrapper the
  // list keeps while the editor lives.
  CEdit* EditLabel(int index);
  CEdit* GetEditControl();

 private:
  CHeaderCtrl m_header;
  CEdit m_edit;
};

// A tool tip: a text shown near a tool (a window or a rectangle of one)
// while the mouse rests over it. Balloon tips are tool tips with TTS_BALLOON.
class ZOR_PLATFORM_API CToolTipCtrl : public CWnd {
 public:
  BOOL Create(CWnd* parent, DWORD style = 0);
  BOOL AddTool(CWnd* tool, const std::string& text, const RECT* rect = nullptr, UINT_PTR toolId = 0);
  // LPSTR_TEXTCALLBACK: the tool's window is asked for the text (TTN_NEEDTEXT).
  BOOL AddTool(CWnd* tool, const char* text, const RECT* rect = nullptr, UINT_PTR toolId = 0);
  // TTDT_INITIAL (or TTDT_AUTOMATIC): the delay before a tip shows.
  void SetDelayTime(UINT which, int milliseconds);
  int SetMaxTipWidth(int width);
  void UpdateTipText(const std::string& text, CWnd* tool, UINT_PTR toolId = 0);
  void DelTool(CWnd* tool, UINT_PTR toolId = 0);
  std::string GetToolText(CWnd* tool, UINT_PTR toolId = 0) const;
  void Activate(BOOL activate);
  // Passes a mouse message of a tool on, so that the tip shows after the hover delay.
  void RelayEvent(const MSG* msg);
};
