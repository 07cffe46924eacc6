// CHtmlCtrl: a browser view that takes the place of a placeholder control
// of a dialog. It loads pages from this module's resources and turns links
// to "app:<command>" into calls of OnAppCmd instead of navigations. Owner
// thread only; the browser is released when the window goes.
#pragma once
#include <string>

#include "ui/htmlview.h"

class CHtmlCtrl : public CHtmlView {
 public:
  // Replaces the parent's control `id` by the view, with its id and
  // rectangle; FALSE when there is no such control.
  BOOL CreateFromStatic(UINT id, CWnd* parent);
  // Makes the view and its browser with the application's control-container
  // manager installed; FALSE (and no window) when the browser cannot be had.
  BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  // Navigates to "res://<this module's file>/<name>" (or "/<id>").
  BOOL LoadFromResource(const char* name);
  BOOL LoadFromResource(UINT id);
  void Navigate(const char* url, DWORD flags = 0, const char* targetFrame = nullptr, const char* headers = nullptr,
                const void* postData = nullptr, DWORD postLength = 0);

  // Whether the browser may show its own context menu (initially yes).
  void SetContextMenu(BOOL enable) { m_bContextMenu = enable; }
  BOOL GetContextMenu() const { return m_bContextMenu; }

 protected:
  void OnBeforeNavigate2(const std::string& url, DWORD flags, const std::string& targetFrame,
                         const std::vector<BYTE>& postData, const std::string& headers, BOOL* cancel) override;
  // An "app:" link's command (the text after "app:").
  virtual void OnAppCmd(const char* command);
  void OnDestroy() override;

 private:
  BOOL m_bContextMenu = TRUE;
};
