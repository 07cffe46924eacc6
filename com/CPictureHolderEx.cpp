/*
 * Turns PNG data from several sources into one shared image, which Render then draws. Each loader
 * ends in Take, so the last load decides what is held, and a failed one drops the earlier picture.
 */
#include "CPictureHolderEx.h"

#include <vector>

#include "ComResources.h"
#include "mfc/afxfile.h"

bool CPictureHolderEx::Take(std::shared_ptr<ZorImage> picture) {
  m_picture = std::move(picture);
  return m_picture != nullptr;
}

bool CPictureHolderEx::OleLoadPictureFromFile(const char* path) {
  return Take(path ? ZorImage::FromPngFile(path) : nullptr);
}

bool CPictureHolderEx::OleLoadPictureFromCFile(CFile& file) {
  try {
    const DWORD length = file.GetLength();
    // A seek by zero only reports the position, and loading runs from there to the end: at 200 in
    // a 1000-byte file, 800 bytes are read. At or past the end the buffer is empty.
    const LONG start = file.Seek(0, CFile::current);
    std::vector<unsigned char> bytes(length > static_cast<DWORD>(start) ? length - start : 0);
    const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // Passes the count actually read, so a short read does not hand over the buffer's unused
    // zeros.
    return Take(ZorImage::FromPng(bytes.data(), read));
  } catch (const CFileException&) {
    return Take(nullptr);
  }
}

bool CPictureHolderEx::OleLoadPictureFromMemory(const void* bytes, size_t size) {
  return Take(bytes && size ? ZorImage::FromPng(bytes, size) : nullptr);
}

bool CPictureHolderEx::OleLoadPictureFromResource(UINT id, const char* type, HINSTANCE module) {
  if (!module) module = AfxGetResourceHandle();
  HRSRC resource = FindResource(module, MAKEINTRESOURCE(id), type);
  if (!resource) return Take(nullptr);
  const void* bytes = LockResource(LoadResource(module, resource));
  return OleLoadPictureFromMemory(bytes, SizeofResource(module, resource));
}

BOOL CPictureHolderEx::CreateFromEnhMetafile(void*, BOOL) { return FALSE; }

bool CPictureHolderEx::GetDimensions(CSize& size) const {
  if (!m_picture) return false;
  size = CSize(m_picture->Size());
  return true;
}

void CPictureHolderEx::Render(CDC* dc, const RECT& rect) const {
  if (m_picture && dc) dc->DrawImage(*m_picture, rect);
}
