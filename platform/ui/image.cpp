// ZorImage on a cairo ARGB32 image surface: loaded from PNG bytes or a PNG
// file, or blank for drawing on.
#include <cstring>

#include "image_surface.h"

namespace zorui {
namespace {

// Borrows the bytes; at never passes size, which the subtraction in ReadPng relies on.
struct PngReader {
  const unsigned char* data;
  size_t size;
  size_t at = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  // Compares with what is left, as at + length could wrap. A short read is an error: 8 bytes asked
  // with 5 left copies nothing.
  if (r->size - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->data + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Takes over the reference in either case. Cairo reports failure through an error surface, not a
// null pointer, and that one must be destroyed too.
std::shared_ptr<ZorImage> Adopt(cairo_surface_t* s) {
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return std::make_shared<ImageSurface>(s);
}

}  // namespace

ImageSurface::ImageSurface(cairo_surface_t* surface) : surface_(surface) {}
ImageSurface::~ImageSurface() { cairo_surface_destroy(surface_); }

SIZE ImageSurface::Size() const {
  return SIZE{cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_)};
}

bool ImageSurface::WritePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

uint32_t ImageSurface::Pixel(int x, int y) const {
  const SIZE size = Size();
  // Outside the image the answer is 0, the same as for a fully transparent pixel.
  if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) return 0;
  // Cairo requires a flush before the pixels are read directly. Rows are stride bytes apart, which
  // may be more than 4 * width.
  cairo_surface_flush(surface_);
  const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  uint32_t p;
  std::memcpy(&p, row + 4 * x, sizeof p);
  return p;
}

// The surface stays the image's own; callers must not destroy it.
cairo_surface_t* SurfaceOf(const ZorImage& image) {
  auto* s = dynamic_cast<const ImageSurface*>(&image);
  return s ? s->surface() : nullptr;
}

}  // namespace zorui

ZorImage::~ZorImage() = default;

std::shared_ptr<ZorImage> ZorImage::FromPng(const void* bytes, size_t size) {
  if (bytes == nullptr) return nullptr;
  // May live on the stack because cairo reads the whole stream before the call returns.
  zorui::PngReader reader{static_cast<const unsigned char*>(bytes), size};
  return zorui::Adopt(cairo_image_surface_create_from_png_stream(zorui::ReadPng, &reader));
}

std::shared_ptr<ZorImage> ZorImage::FromPngFile(const std::string& path) {
  return zorui::Adopt(cairo_image_surface_create_from_png(path.c_str()));
}

std::shared_ptr<ZorImage> ZorImage::Blank(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  return zorui::Adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}
