/*
 * Opens a gzip mirror file for a document, freeing it if opening fails.
 */
#include "CGzipDocument.h"

#include <memory>

#include "CGzipMirrorFile.h"

CFile* CGzipDocument::GetFile(const char* path, UINT flags, CFileException* error) {
  auto file = std::make_unique<CGzipMirrorFile>();
  if (!file->Open(path, flags, error)) return nullptr;
  return file.release();
}
