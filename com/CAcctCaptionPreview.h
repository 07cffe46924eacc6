// CAcctCaptionPreview: a child window that draws a sample caption bar with
// a text, so that a user sees what an account caption format gives. Drawn
// as an active caption while the window is enabled, inactive otherwise.
// Owner thread only.
#pragma once
#include <string>

#include "CTheme.h"
#include "ui/afxwin.h"

class CAcctCaptionPreview : public CWnd {
 public:
  static constexpr const char* kClassName = "ZOR_AcctCaptionPreviewWnd";

  // Makes the window (its class is registered once).
  BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);
  // Stores the text and repaints, without erasing, when it changed.
  void SetCaption(const char* caption);
  const std::string& GetCaption() const { return m_strCaption; }
  // Takes the caption font of the theme or, unthemed, of the system.
  void UpdateTheme();

 protected:
  int OnCreate(CREATESTRUCT* create) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  LRESULT OnThemeChanged() override;

 private:
  std::string m_strCaption;
  CFont m_font;
  CTheme m_theme;
};
