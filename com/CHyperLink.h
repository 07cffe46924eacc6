// CHyperLink: a static control that acts as a web link: underlined text in
// the link, visited or hover colour, a tool tip with its address, and a
// click that opens the address (the desktop's handler, else the command the
// registry gives ".htm" documents), never through a shell. Set it up with
// SubclassDlgItem / SubclassWindow of this class. Owner thread only.
#pragma once
#include <string>
#include <vector>

#include "ui/afxcmn.h"

class CHyperLink : public CStatic {
 public:
  static constexpr COLORREF kDefaultLink = RGB(0, 0, 238);
  static constexpr COLORREF kDefaultVisited = RGB(85, 26, 139);

  CHyperLink();
  ~CHyperLink() override;

  // Takes over the static and sets the link up on it.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  BOOL SubclassWindow(HWND hwnd);

  void SetURL(const std::string& url);
  std::string GetURL() const { return m_strURL; }
  // hover -1: the system highlight colour at the time of the call.
  void SetColours(COLORREF link, COLORREF visited, COLORREF hover = static_cast<COLORREF>(-1));
  COLORREF GetLinkColour() const { return m_crLinkColour; }
  COLORREF GetVisitedColour() const { return m_crVisitedColour; }
  COLORREF GetHoverColour() const { return m_crHoverColour; }
  void SetVisited(BOOL visited = TRUE);
  BOOL GetVisited() const { return m_bVisited; }
  void SetLinkCursor(HCURSOR cursor);
  HCURSOR GetLinkCursor() const { return m_hLinkCursor; }
  void SetUnderline(BOOL underline = TRUE);
  BOOL GetUnderline() const { return m_bUnderline; }
  void SetAutoSize(BOOL autoSize = TRUE);
  BOOL GetAutoSize() const { return m_bAdjustToFit; }
  // The colour the text is drawn in now.
  COLORREF GetTextColour() const;
  BOOL IsOverControl() const { return m_bOverControl; }

  // Opens the address: above 32 when it was handed on, else the error.
  static HINSTANCE GotoURL(const char* url, int showCommand);
  // Tells the user why the link could not be opened.
  static void ReportError(int error);
  static std::string ErrorText(int error);
  // The words of a command line: blanks separate them, double quotes group.
  static std::vector<std::string> SplitCommandLine(const std::string& command);
  // The command's words with the document put in: a word "%1" (quoted or
  // not) becomes the document, "%1" inside a word is replaced, and without
  // a placeholder the document is appended as a word of its own.
  static std::vector<std::string> CommandForDocument(const std::string& command, const std::string& document);

  // What a click does.
  void OnClicked();

 protected:
  void PreSubclassWindow();
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

 private:
  void PositionWindow();
  void SetDefaultCursor();
  void CreateLinkFont();
  void Repaint();

  std::string m_strURL;
  COLORREF m_crLinkColour = kDefaultLink;
  COLORREF m_crVisitedColour = kDefaultVisited;
  COLORREF m_crHoverColour;
  BOOL m_bOverControl = FALSE;
  BOOL m_bVisited = FALSE;
  BOOL m_bUnderline = TRUE;
  BOOL m_bAdjustToFit = TRUE;
  HCURSOR m_hLinkCursor = nullptr;
  CFont m_Font;
  CToolTipCtrl m_ToolTip;
  static constexpr UINT_PTR kToolTipId = 1;
};
