// Windows and dialogs in the MFC shape over the Win32 windows of the layer.
// A CWnd is attached to one HWND (Create, Attach, SubclassWindow, or the
// controls of a dialog bound by DDX_Control); the window's messages reach
// CWnd::WindowProc, which calls the virtual handlers below (the layer has no
// message-map macros: a class overrides the handler it needs, and commands
// and notifications arrive in OnCommand / OnNotify). What a handler leaves
// to the default goes to the window's previous procedure (Default). A CWnd
// and its window live on one thread, the window's owner.
#pragma once
#include <string>
#include <vector>

#include "ui/dc.h"
#include "ui/dialog.h"

class CScrollBar;
struct SCROLLINFO;

// The id of a frame's first pane (its view, or the splitter that holds its views).
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class ZOR_PLATFORM_API CWnd {
 public:
  CWnd();
  virtual ~CWnd();  // destroys a window it still holds
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The CWnd of a window: the permanent one attached to it, else a
  // temporary wrapper that lives as long as the window.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);

  BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, void* param = nullptr);
  BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Takes over an existing window: its messages come to this object first.
  BOOL SubclassWindow(HWND hwnd);
  // Told once the window is subclassed (DDX_Control, SubclassDlgItem).
  virtual void PreSubclassWindow() {}
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  BOOL Attach(HWND hwnd);
  HWND Detach();
  virtual BOOL DestroyWindow();

  // Window services (the Win32 calls on m_hWnd).
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  void GetWindowText(std::string& text) const { text = GetWindowText(); }
  int GetWindowTextLength() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(RECT* rect) const;
  void GetClientRect(RECT* rect) const;
  void ScreenToClient(RECT* rect) const;
  void ScreenToClient(POINT* point) const;
  void ClientToScreen(RECT* rect) const;
  void ClientToScreen(POINT* point) const;
  void CenterWindow(CWnd* alternateOwner = nullptr);
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CWnd* GetWindow(UINT relation) const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void SetForegroundWindow();
  void BringWindowToTop();
  CWnd* SetActiveWindow();
  CWnd* SetCapture();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc);
  BOOL KillTimer(UINT_PTR id);
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(const RECT* rect = nullptr, void* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_ERASE);
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  std::string GetClassName() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  // Sends the message to every descendant.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // The window's own scroll bars and scrolling (ui/scrollbar.h); mask
  // 0x17 is SIF_ALL.
  BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = 0x17);
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
  int GetScrollPos(int bar) const;
  void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
  void GetScrollRange(int bar, int* minimum, int* maximum) const;
  // The greatest position a user reaches on the bar.
  int GetScrollLimit(int bar);
  void ShowScrollBar(UINT bar, BOOL show = TRUE);
  void ScrollWindow(int dx, int dy, const RECT* rect = nullptr, const RECT* clip = nullptr);

  // The dispatcher: calls the handlers below, then Default for what they
  // leave.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();
  // A keyboard message on its way to this window or a child of it, before
  // the dialog manager and the window see it (innermost window first):
  // TRUE when this object took it (an accelerator).
  virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
  // A message this window's parent was sent about it (WM_DRAWITEM of an
  // owner-drawn button): TRUE when this object handled it, answer in *result.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void DoDataExchange(class CDataExchange* dx);
  // After the window is gone (WM_NCDESTROY): a self-deleting window deletes itself here.
  virtual void PostNcDestroy() {}

 protected:
  // Handlers. OnCommand/OnNotify answer TRUE when they took the message.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual int OnCreate(CREATESTRUCT* create);
  virtual void OnDestroy();
  virtual void OnTimer(UINT_PTR id);
  virtual void OnPaint();
  virtual void OnNcPaint();
  virtual BOOL OnEraseBkgnd(CDC* dc);
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual void OnMouseLeave();
  virtual LRESULT OnNcHitTest(CPoint point);
  virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  virtual void OnSysColorChange();
  virtual LRESULT OnThemeChanged();
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnClose();
  virtual void OnDrawItem(int id, DRAWITEMSTRUCT* draw);
  virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  // WM_HSCROLL / WM_VSCROLL: the SB_ code, the 16-bit position of a thumb
  // move, and the sender (null: the window's own bar; a control other than
  // a scroll bar is handed as one, as MFC hands it).
  virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  // WM_MOUSEWHEEL: the mouse keys, the distance (WHEEL_DELTA a notch, away
  // from the user positive) and the screen point; TRUE when it scrolled.
  virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

 private:
  friend struct CWndAccess;
  WNDPROC m_pfnSuper = nullptr;  // the window's procedure before this object took it
  const MSG* m_pCurrentMsg = nullptr;
  MSG m_current{};
  bool m_bTemporary = false;
  // The messages being handled, innermost first (on the owner's stack): a
  // handler that deletes its object leaves them marked, and they touch the
  // object no more.
  struct Frame;
  Frame* m_pFrame = nullptr;
};

// Dialog data exchange: moves values between a dialog's members and its
// controls. Saving (m_bSaveAndValidate) reads controls into members.
class ZOR_PLATFORM_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND PrepareCtrl(int id);
  // Thrown by a failed validation; UpdateData answers FALSE.
  void Fail();
};

ZOR_PLATFORM_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
ZOR_PLATFORM_API void DDX_Text(CDataExchange* dx, int id, std::string& value);
ZOR_PLATFORM_API void DDX_Text(CDataExchange* dx, int id, LONG& value);
ZOR_PLATFORM_API void DDX_Text(CDataExchange* dx, int id, double& value);
ZOR_PLATFORM_API void DDX_Check(CDataExchange* dx, int id, int& value);
// The checked button of the radio group that starts at `id` (-1: none).
ZOR_PLATFORM_API void DDX_Radio(CDataExchange* dx, int id, int& value);
ZOR_PLATFORM_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
ZOR_PLATFORM_API void DDX_LBIndex(CDataExchange* dx, int id, int& index);

class ZOR_PLATFORM_API CDialog : public CWnd {
 public:
  CDialog(const ZorDialogTemplate& resource, CWnd* parent = nullptr);
  ~CDialog() override;

  // Modal: as ZorDialogBox (ui/dialog.h). IDOK, IDCANCEL or EndDialog's value.
  virtual INT_PTR DoModal();
  // Modeless: makes the window (hidden unless the template is WS_VISIBLE).
  BOOL Create(CWnd* parent = nullptr);
  void EndDialog(int result);
  void NextDlgCtrl();
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  const ZorDialogTemplate& Resource() const { return m_resource; }
  BOOL DestroyWindow() override;

 protected:
  virtual BOOL OnInitDialog();
  virtual void OnOK();      // UpdateData(TRUE), then EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  ZorDialogTemplate m_resource;
  CWnd* m_pParentWnd;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool m_bModal = false;
};

// The standard controls, as thin wrappers over the control messages.
class ZOR_PLATFORM_API CStatic : public CWnd {
 public:
  void SetImage(std::shared_ptr<ZorImage> image);  // SS_BITMAP / SS_ICON
  std::shared_ptr<ZorImage> GetImage() const;
};

class ZOR_PLATFORM_API CButton : public CWnd {
 public:
  // An owner-drawn button (BS_OWNERDRAW) draws itself here when its parent
  // is a CWnd; the default draws a flat face with the text.
  virtual void DrawItem(DRAWITEMSTRUCT* draw);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int GetCheck() const;
  void SetCheck(int check);
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  UINT GetButtonStyle() const;
};

class ZOR_PLATFORM_API CEdit : public CWnd {
 public:
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  void ReplaceSel(const std::string& text);
  void SetLimitText(UINT max);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
};

class ZOR_PLATFORM_API CComboBox : public CWnd {
 public:
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, std::string& text) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int FindStringExact(int startAfter, const std::string& text) const;
  int SelectString(int startAfter, const std::string& text);
};

class ZOR_PLATFORM_API CListBox : public CWnd {
 public:
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetText(int index, std::string& text) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  // Case-insensitive, as Win32: the first item beginning with / equal to the text.
  int FindString(int startAfter, const std::string& text) const;
  int FindStringExact(int startAfter, const std::string& text) const;
  // Boxes with more than one selection (LBS_EXTENDEDSEL).
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int room, int* items) const;
  int SelItemRange(BOOL select, int first, int last);
  int SetCaretIndex(int index, BOOL scroll = TRUE);
  int GetCaretIndex() const;
};

// Suspends a window's redrawing for a scope (WM_SETREDRAW).
class ZOR_PLATFORM_API CWindowRedraw {
 public:
  explicit CWindowRedraw(CWnd* wnd);
  ~CWindowRedraw();

 private:
  CWnd* m_wnd;
};
