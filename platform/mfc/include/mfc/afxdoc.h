// CDocument: a document's views and its file access. UpdateAllViews tells
// each view but the sender of a change (OnUpdate with a hint); views add
// and remove themselves. GetFile opens the file a document is read from or
// saved to, ReleaseFile ends it; derived documents choose the file class.
// Owner thread only, like its views.
#pragma once
#include <string>
#include <vector>

#include "mfc/afxfile.h"

class CView;

class ZOR_PLATFORM_API CDocument {
 public:
  CDocument() = default;
  virtual ~CDocument();
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  // A new open file the caller owns, or null (error filled in) when it cannot be opened.
  virtual CFile* GetFile(const char* path, UINT flags, CFileException* error);
  // Closes the file (abandons it with abort) and deletes it.
  virtual void ReleaseFile(CFile* file, BOOL abort);

  // A fresh document's start; TRUE when it may be used.
  virtual BOOL OnNewDocument();
  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_views; }
  // OnUpdate(sender, hint, object) on every view but the sender.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, void* object = nullptr);
  void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
  // The document's title (a framework control's caption shows it as %%FXBoard%%).
  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::string& title) { m_strTitle = title; }
  BOOL IsModified() const { return m_bModified; }

 private:
  std::vector<CView*> m_views;
  BOOL m_bModified = FALSE;
  std::string m_strTitle;
};
