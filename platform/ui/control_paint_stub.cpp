// Until the drawing lands: the controls validate their paint requests only.
#include "control_paint.h"

namespace zorui::controls {
namespace {
void Validate(HWND hwnd) { DefWindowProc(hwnd, WM_PAINT, 0, 0); }
}  // namespace
void PaintStatic(HWND hwnd, const ZorImage*) { Validate(hwnd); }
void PaintButton(HWND hwnd, const ButtonLook&) { Validate(hwnd); }
void PaintEdit(HWND hwnd, const EditLook&) { Validate(hwnd); }
int EditHitTest(HWND, const std::string& shown, int x) {
  return std::min(static_cast<int>(shown.size()), std::max(0, x / 6));
}
void PaintComboBox(HWND hwnd, const std::string&, bool) { Validate(hwnd); }
void PaintListBox(HWND hwnd, const ListLook&) { Validate(hwnd); }
int ListItemHeight(HWND) { return 16; }
void PaintProgress(HWND hwnd, int, int, int) { Validate(hwnd); }
int TextWidth(HWND, const std::string& text) { return static_cast<int>(text.size()) * 6; }
void PaintHeader(HWND hwnd, const std::vector<HeaderColumn>&, bool) { Validate(hwnd); }
void PaintListView(HWND hwnd, const ListViewLook&) { Validate(hwnd); }
void PaintTip(HWND hwnd, bool) { Validate(hwnd); }
SIZE TipSize(HWND, const std::string& text) { return SIZE{static_cast<LONG>(text.size()) * 6 + 8, 22}; }
}  // namespace zorui::controls
