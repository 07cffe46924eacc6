// Internal to zorui: the image behind ZorImage, a cairo image surface that
// the image owns. Drawn on by one thread at a time; read by any.
#pragma once
#include <cairo.h>

#include "ui/dc.h"

namespace zorui {

class ImageSurface final : public ZorImage {
 public:
  explicit ImageSurface(cairo_surface_t* surface);  // takes the reference
  ~ImageSurface() override;
  SIZE Size() const override;
  bool WritePng(const std::string& path) const override;
  uint32_t Pixel(int x, int y) const override;
  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_;
};

// The surface of an image of this layer (null for another kind).
cairo_surface_t* SurfaceOf(const ZorImage& image);

}  // namespace zorui
