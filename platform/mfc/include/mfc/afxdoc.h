// The document's file access: GetFile opens the file a document is read
// from or saved to, ReleaseFile ends it. Derived documents choose the file class.
#pragma once
#include "mfc/afxfile.h"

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
};
