// CFont: a LOGFONT and the pango description made from it. The Windows face
// names the windows ask for map to installed faces of the same kind (DejaVu
// comes with the layer's setup); any other name goes to pango as it stands,
// whose fallback finds a face that has the glyphs.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>

#include "draw_internal.h"

struct CFont::Impl : std::enable_shared_from_this<CFont::Impl> {
  LOGFONT lf{};
  PangoFontDescription* desc = nullptr;
  std::unique_ptr<CFont> alias;  // FromHandle's object: refers to this Impl without owning it
  ~Impl();
};

namespace {

std::mutex& RegistryLock() {
  static auto* m = new std::mutex;
  return *m;
}
// Live fonts by handle, so that a stale handle finds nothing.
std::map<const void*, std::weak_ptr<CFont::Impl>>& Registry() {
  static auto* r = new std::map<const void*, std::weak_ptr<CFont::Impl>>;
  return *r;
}

const char* MapFace(const char* face) {
  static const struct {
    const char* windows;
    const char* installed;
  } kFaces[] = {
      {"MS Shell Dlg", "DejaVu Sans"}, {"MS Shell Dlg 2", "DejaVu Sans"}, {"MS Sans Serif", "DejaVu Sans"},
      {"Microsoft Sans Serif", "DejaVu Sans"},
      {"Tahoma", "DejaVu Sans"},       {"Arial", "DejaVu Sans"},          {"Verdana", "DejaVu Sans"},
      {"Segoe UI", "DejaVu Sans"},     {"MingLiU", "DejaVu Sans"},        {"PMingLiU", "DejaVu Sans"},
      {"SimSun", "DejaVu Sans"},       {"System", "DejaVu Sans"},         {"Courier New", "DejaVu Sans Mono"},
      {"Courier", "DejaVu Sans Mono"}, {"Times New Roman", "DejaVu Serif"},
  };
  if (face == nullptr || *face == '\0') return "DejaVu Sans";
  for (const auto& f : kFaces)
    if (strcasecmp(face, f.windows) == 0) return f.installed;
  return face;
}

// Pixel height at 96 dots per inch, as Windows makes it from points.
LONG PointsToHeight(double points) { return -static_cast<LONG>(std::lround(points * 96.0 / 72.0)); }

}  // namespace

CFont::Impl::~Impl() {
  {
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry().erase(this);
  }
  if (desc) pango_font_description_free(desc);
}

CFont::CFont() = default;
CFont::~CFont() = default;
// A copy of FromHandle's object owns the font like any other copy.
CFont::CFont(const CFont& other) : m_impl(other.m_impl ? other.m_impl->weak_from_this().lock() : nullptr) {}
CFont& CFont::operator=(const CFont& other) {
  if (this != &other) m_impl = other.m_impl ? other.m_impl->weak_from_this().lock() : nullptr;
  return *this;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  if (font == nullptr) return FALSE;
  auto impl = std::make_shared<Impl>();
  impl->lf = *font;
  impl->lf.lfFaceName[sizeof impl->lf.lfFaceName - 1] = '\0';
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, MapFace(impl->lf.lfFaceName));
  const LONG weight = impl->lf.lfWeight <= 0 ? FW_NORMAL : impl->lf.lfWeight;
  pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp<LONG>(weight, 100, 1000)));
  pango_font_description_set_style(d, impl->lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Negative: the character (em) height; positive: the cell height, about
  // 1.16 em for these faces; zero: the default 8 points.
  LONG h = impl->lf.lfHeight == 0 ? PointsToHeight(8) : impl->lf.lfHeight;
  const double em = h < 0 ? -h : h / 1.16;
  pango_font_description_set_absolute_size(d, std::max(1.0, em) * PANGO_SCALE);
  impl->desc = d;
  {
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry()[impl.get()] = impl;
  }
  m_impl = std::move(impl);
  return TRUE;
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = PointsToHeight(tenthsOfPoint / 10.0);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (face) std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* face) {
  LOGFONT lf{height,    width,        escapement,    orientation, weight,  italic,         underline,
             strikeOut, charSet,      outPrecision,  clipPrecision, quality, pitchAndFamily, {}};
  if (face) std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* font) const {
  if (!m_impl || font == nullptr) return 0;
  *font = m_impl->lf;
  return static_cast<int>(sizeof(LOGFONT));
}

BOOL CFont::DeleteObject() {
  if (!m_impl) return FALSE;
  m_impl.reset();
  return TRUE;
}

bool CFont::IsNull() const { return !m_impl; }

HFONT CFont::GetSafeHandle() const { return reinterpret_cast<HFONT>(m_impl.get()); }

CFont* CFont::FromHandle(HFONT font) {
  if (font == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(RegistryLock());
  auto it = Registry().find(font);
  if (it == Registry().end()) return nullptr;
  auto impl = it->second.lock();
  if (!impl) return nullptr;
  if (!impl->alias) {
    impl->alias = std::make_unique<CFont>();
    impl->alias->m_impl = std::shared_ptr<Impl>(std::shared_ptr<Impl>(), impl.get());  // not owning
  }
  return impl->alias.get();
}

CFont* ZorDialogFont() {
  static CFont* font = [] {
    auto* f = new CFont;
    f->CreatePointFont(80, "MS Shell Dlg");
    return f;
  }();
  return font;
}

namespace zorui {

struct FontAccess {
  static const CFont::Impl* Of(const CFont* f) { return f ? f->m_impl.get() : nullptr; }
};

const PangoFontDescription* FontDescription(const CFont* font, bool* underline, bool* strikeOut) {
  const CFont::Impl* impl = FontAccess::Of(font);
  if (impl == nullptr || impl->desc == nullptr) impl = FontAccess::Of(ZorDialogFont());
  if (underline) *underline = impl->lf.lfUnderline != 0;
  if (strikeOut) *strikeOut = impl->lf.lfStrikeOut != 0;
  return impl->desc;
}

CFont* CaptionFont() {
  static CFont* font = [] {
    LOGFONT lf{};
    ZorDialogFont()->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    auto* f = new CFont;
    f->CreateFontIndirect(&lf);
    return f;
  }();
  return font;
}

}  // namespace zorui

namespace zorui {

// The font of a dialog template: one font per face and size for the life
// of the process, as dialogs of one template share theirs.
HFONT TemplateFont(const std::string& face, int points) {
  static std::mutex lock;
  static auto* fonts = new std::map<std::pair<std::string, int>, CFont*>;
  std::string key = face;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  if ((key == "ms shell dlg" || key.empty()) && points == 8) return ZorDialogFont()->GetSafeHandle();
  std::lock_guard<std::mutex> guard(lock);
  CFont*& font = (*fonts)[{key, points}];
  if (font == nullptr) {
    font = new CFont;
    font->CreatePointFont(points * 10, face.c_str());
  }
  return font->GetSafeHandle();
}

}  // namespace zorui
