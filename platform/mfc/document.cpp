/*
 * Hands out an opened CFile that the caller owns until passing it to ReleaseFile, which closes or
 * aborts it and deletes it.
 */
#include <memory>

#include "mfc/afxdoc.h"


CFile* CDocument::GetFile(const char* path, UINT flags, CFileException* error) {
  auto file = std::make_unique<CFile>();
  if (!file->Open(path, flags, error)) return nullptr;
  return file.release();
}

void CDocument::ReleaseFile(CFile* file, BOOL abort) {
  std::unique_ptr<CFile> owned(file);  // deleted even when closing raises
  if (!owned) return;
  if (abort)
    owned->Abort();
  else
    owned->Close();
}
