// Property sheets and their pages in the MFC shape, wizard mode included.
// A sheet is a modal dialog holding one page at a time (a child dialog with
// WS_EX_CONTROLPARENT, so the keyboard reaches its controls) above a row of
// buttons: OK, Cancel for a plain sheet; Back, Next, Finish (hidden under
// Next), Cancel and a separator line for a wizard. A page's window is made
// when it is first shown and lives until the sheet ends. The sheet calls
// the pages' virtual handlers where Win32 sends PSN_ notifications. A sheet
// and its pages live on the thread that runs DoModal.
#pragma once
#include <vector>

#include "ui/afxwin.h"

// Sheet messages.
constexpr UINT PSM_SETCURSEL = WM_USER + 101;            // wParam: index (lParam 0) or lParam: the page's window
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;          // wParam: PSBTN_*
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;        // lParam: PSWIZB_*
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;   // answers the active page's window
constexpr WPARAM PSBTN_BACK = 0;
constexpr WPARAM PSBTN_NEXT = 1;
constexpr WPARAM PSBTN_FINISH = 2;
constexpr WPARAM PSBTN_OK = 3;
constexpr WPARAM PSBTN_CANCEL = 5;
constexpr DWORD PSWIZB_BACK = 1;
constexpr DWORD PSWIZB_NEXT = 2;
constexpr DWORD PSWIZB_FINISH = 4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 8;

// The wizard's controls.
constexpr int ID_WIZBACK = 12323;
constexpr int ID_WIZNEXT = 12324;
constexpr int ID_WIZFINISH = 12325;
constexpr int ID_WIZSEPARATOR = 12326;

// Sheet header flags and callback.
constexpr DWORD PSH_WIZARD = 0x0020;
constexpr DWORD PSH_USECALLBACK = 0x0100;
constexpr int PSCB_INITIALIZED = 1;
constexpr int PSCB_PRECREATE = 2;
constexpr DWORD PSP_DLGINDIRECT = 0x0001;

class CPropertySheet;

// One page as the sheet is given it: the template it is made from.
struct PROPSHEETPAGE {
  DWORD dwSize = sizeof(PROPSHEETPAGE);
  DWORD dwFlags = 0;
  const ZorDialogTemplate* pResource = nullptr;  // with PSP_DLGINDIRECT
};

// PSCB_PRECREATE: lParam is the sheet's ZorDialogTemplate*, which the
// callback may change (its font, say) before the sheet is made.
using PFNPROPSHEETCALLBACK = int (*)(HWND sheet, UINT message, LPARAM lParam);

struct PROPSHEETHEADER {
  DWORD dwFlags = 0;
  UINT nStartPage = 0;
  UINT nPages = 0;
  PFNPROPSHEETCALLBACK pfnCallback = nullptr;
};

class ZOR_PLATFORM_API CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(const ZorDialogTemplate& resource);

  PROPSHEETPAGE m_psp;
  // The page's template, as the sheet makes the page: a child without a
  // caption (the template is copied, its style changed).
  const ZorDialogTemplate& PageTemplate() const { return m_pageTemplate; }

  // Called by the sheet. OnSetActive / OnKillActive: the page is shown /
  // left (FALSE keeps it); the wizard's buttons: 0 goes on, -1 stays.
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();  // UpdateData(TRUE)
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();
  virtual void OnCancel() override;
  virtual void OnOK() override;
  // Prepares the page's entry of the sheet's array: the framework gives
  // the page the sheet's font unless an override keeps its own.
  virtual void PreProcessPageTemplate(PROPSHEETPAGE& psp, BOOL wizard);

  CPropertySheet* GetSheet() const { return m_pSheet; }

 protected:
  ZorDialogTemplate m_pageTemplate;

 private:
  friend class CPropertySheet;
  CPropertySheet* m_pSheet = nullptr;
};

class ZOR_PLATFORM_API CPropertySheet : public CDialog {
 public:
  CPropertySheet(const std::string& caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  PROPSHEETHEADER m_psh;
  std::vector<PROPSHEETPAGE> m_pages;  // BuildPropPageArray's array

  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pageList.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_active; }
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  bool IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
  void SetWizardButtons(DWORD flags);
  void PressButton(WPARAM button);
  void SetTitle(const std::string& title);

  // Runs the sheet: ID_WIZFINISH (wizard) or IDOK, else IDCANCEL.
  INT_PTR DoModal() override;

 protected:
  // Fills m_pages from the pages (each page's PreProcessPageTemplate).
  virtual void BuildPropPageArray();
  // Where the active page sits, in the sheet's client coordinates.
  virtual RECT PageRect() const;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  ZorDialogTemplate SheetTemplate() const;
  bool Activate(int index);
  void Finish();

  std::vector<CPropertyPage*> m_pageList;
  int m_active = -1;
  SIZE m_pageSize{0, 0};  // pixels
};
