// zorart: draws the session module's pictures (the splash picture, the
// About box's icon and the login banner) with cairo and writes them, as PNG
// bytes, into a C++ source file that the module compiles in as its
// resources; with --png, also as PNG files to look at.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tool_options.h"

namespace {

const char kUsage[] =
    "usage: zorart [--png DIR] OUTPUT.cpp\n"
    "Draws the session module's pictures (splash, icon, login banner) and writes them as PNG\n"
    "bytes into OUTPUT.cpp (arrays kSplashPng, kIconPng, kLoginBannerPng and their sizes).\n"
    "  --png DIR  also writes each picture as DIR/<name>.png\n"
    "Prints one line per file written: \"Wrote <path> bytes=<n>\".\n";

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kNavy{0.07, 0.16, 0.29};
constexpr Rgb kTeal{0.12, 0.44, 0.55};
constexpr Rgb kMint{0.55, 0.90, 0.78};
constexpr Rgb kWhite{1, 1, 1};

void Colour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Gradient(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb from, Rgb to) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(p, 1, to.r, to.g, to.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A rising price line through `points` (x, y pairs), with a dot at its end.
void PriceLine(cairo_t* cr, const std::vector<double>& points, double width, Rgb colour) {
  cairo_move_to(cr, points[0], points[1]);
  for (size_t i = 2; i + 1 < points.size(); i += 2) cairo_line_to(cr, points[i], points[i + 1]);
  Colour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, points[points.size() - 2], points[points.size() - 1], width * 1.6, 0, 2 * kPi);
  cairo_fill(cr);
}

void Text(cairo_t* cr, const char* text, double x, double y, double size, bool bold, Rgb colour, double alpha = 1) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  Colour(cr, colour, alpha);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text);
}

void DrawSplash(cairo_t* cr, int w, int h) {
  Gradient(cr, 0, 0, w, h, kNavy, kTeal);
  cairo_paint(cr);
  // Faint grid and candles behind the name.
  Colour(cr, kWhite, 0.08);
  cairo_set_line_width(cr, 1);
  for (int x = 20; x < w; x += 40) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, h);
  }
  for (int y = 20; y < h; y += 40) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
  }
  cairo_stroke(cr);
  const double candles[][4] = {{210, 150, 128, 162}, {232, 140, 118, 150}, {254, 128, 104, 138},
                               {276, 118, 96, 128},  {298, 104, 84, 118},  {320, 92, 70, 104}};
  for (const auto& c : candles) {
    Colour(cr, kMint, 0.35);
    cairo_rectangle(cr, c[0] - 6, c[2], 12, c[1] - c[2]);
    cairo_fill(cr);
    cairo_move_to(cr, c[0], c[2] - 8);
    cairo_line_to(cr, c[0], c[3] + 4);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  PriceLine(cr, {24, 170, 80, 150, 120, 160, 170, 120, 220, 132, 270, 96, 336, 60}, 3, kMint);
  Text(cr, "RarUzo", 24, 70, 44, true, kWhite);
  Text(cr, "Corvintal trading components", 26, 96, 15, false, kWhite, 0.85);
  Text(cr, "Ravelin", 26, h - 16, 11, false, kWhite, 0.6);
}

void DrawIcon(cairo_t* cr, int w, int h) {
  RoundedRect(cr, 1, 1, w - 2, h - 2, 6);
  Gradient(cr, 0, 0, w, h, kTeal, kNavy);
  cairo_fill_preserve(cr);
  Colour(cr, kWhite, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  PriceLine(cr, {6, 24, 12, 18, 17, 21, 25, 9}, 2.5, kMint);
}

void DrawBanner(cairo_t* cr, int w, int h) {
  Gradient(cr, 0, 0, w, 0, kNavy, kTeal);
  cairo_paint(cr);
  PriceLine(cr, {w - 150.0, h - 12.0, w - 110.0, h - 24.0, w - 80.0, h - 18.0, w - 40.0, h - 40.0, w - 16.0, 14.0},
            2.5, kMint);
  Text(cr, "RarUzo", 16, 38, 28, true, kWhite);
  Text(cr, "Corvintal", 140, 38, 16, false, kWhite, 0.85);
}

struct Picture {
  const char* name;    // the file name without ".png"
  const char* symbol;  // the array's name in the source
  int width, height;
  void (*draw)(cairo_t*, int, int);
};
const Picture kPictures[] = {{"splash", "kSplashPng", 360, 200, DrawSplash},
                             {"icon", "kIconPng", 32, 32, DrawIcon},
                             {"banner", "kLoginBannerPng", 460, 56, DrawBanner}};

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::vector<unsigned char>*>(closure)->insert(static_cast<std::vector<unsigned char>*>(closure)->end(),
                                                             data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

bool Render(const Picture& picture, std::vector<unsigned char>& png) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  picture.draw(cr, picture.width, picture.height);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png_stream(surface, Append, &png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "zorart: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("Wrote %s bytes=%zu\n", path.c_str(), text.size());
  return true;
}

std::string Source(const std::vector<std::vector<unsigned char>>& pngs) {
  std::string text =
      "// Written by tools/zorart at build time: the session module's pictures as PNG bytes.\n"
      "#include <cstddef>\n\n";
  for (size_t i = 0; i < pngs.size(); ++i) {
    const std::string symbol = kPictures[i].symbol;
    text += "extern const unsigned char " + symbol + "[];\nextern const size_t " + symbol + "Size;\n";
    text += "const unsigned char " + symbol + "[] = {";
    for (size_t b = 0; b < pngs[i].size(); ++b) {
      if (b % 20 == 0) text += "\n   ";
      text += " " + std::to_string(pngs[i][b]) + ",";
    }
    text += "\n};\nconst size_t " + symbol + "Size = sizeof " + symbol + ";\n\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {{"png", required_argument, nullptr, 'p'}, {"help", no_argument, nullptr, 'h'}, {}};
  std::string pngDir, problem;
  zortools::StartOptions();
  for (int c; (c = zortools::NextOption(argc, argv, "h", kOptions, problem)) != -1;) {
    if (c == 'h') {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (c != 'p') return zortools::Refuse("zorart", problem, kUsage);
    pngDir = optarg;
    if (pngDir.empty()) return zortools::Refuse("zorart", "--png needs a folder", kUsage);
  }
  if (optind + 1 != argc)
    return zortools::Refuse("zorart", optind < argc ? std::string("unexpected argument ") + argv[optind + 1]
                                                    : std::string("no output file"), kUsage);
  std::vector<std::vector<unsigned char>> pngs;
  for (const Picture& picture : kPictures) {
    pngs.emplace_back();
    if (!Render(picture, pngs.back())) {
      std::fprintf(stderr, "zorart: cannot encode the %s picture\n", picture.name);
      return 1;
    }
    if (!pngDir.empty() &&
        !WriteFile(pngDir + "/" + picture.name + ".png", std::string(pngs.back().begin(), pngs.back().end())))
      return 1;
  }
  return WriteFile(argv[optind], Source(pngs)) ? 0 : 1;
}
