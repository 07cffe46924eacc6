// A document whose files are gzip streams, saved safely (CGzipMirrorFile).
#pragma once
#include "mfc/afxdoc.h"

class CGzipDocument : public CDocument {
 public:
  // A new open CGzipMirrorFile the caller owns, or null (error filled in).
  CFile* GetFile(const char* path, UINT flags, CFileException* error) override;
};
