// CPictureHolderEx: holds one picture and loads it from a file, an open
// file, bytes in memory or a module's resource. Pictures on this platform
// are PNG images (ui/dc.h), so every picture is a bitmap. There are no OLE
// streams, movable memory blocks or enhanced metafiles here: the loaders
// that take a stream or a memory block are not offered (resources are read
// in place, as their bytes never move), and CreateFromEnhMetafile refuses.
// A plain value; one thread at a time.
#pragma once
#include <memory>
#include <string>

#include "ui/dc.h"
#include "win/resource.h"

class CFile;

class CPictureHolderEx {
 public:
  bool OleLoadPictureFromFile(const char* path);
  bool OleLoadPictureFromCFile(CFile& file);
  bool OleLoadPictureFromMemory(const void* bytes, size_t size);
  // Finds the resource in `module`, or in the session module's resources
  // when it is null.
  bool OleLoadPictureFromResource(UINT id, const char* type, HINSTANCE module = nullptr);
  // No metafiles on this platform: FALSE, the picture unchanged.
  BOOL CreateFromEnhMetafile(void* metafile, BOOL own);

  const std::shared_ptr<ZorImage>& GetHandle() const { return m_picture; }
  bool HasPicture() const { return m_picture != nullptr; }
  bool IsBitmap() const { return HasPicture(); }
  // The size in pixels; false without a picture.
  bool GetDimensions(CSize& size) const;
  // Draws the picture scaled into `rect`.
  void Render(CDC* dc, const RECT& rect) const;

 private:
  // A failed load leaves no picture, as a new holder has none.
  bool Take(std::shared_ptr<ZorImage> picture);

  std::shared_ptr<ZorImage> m_picture;
};
