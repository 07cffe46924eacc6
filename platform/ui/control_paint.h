// Internal to zorui: how each standard control paints itself in WM_PAINT
// (BeginPaint/EndPaint, the control's font, the classic colours). The
// caller passes the state the picture depends on.
#pragma once
#include <string>
#include <vector>

#include "list_scroll.h"
#include "ui/dc.h"

namespace zorui::controls {

void PaintStatic(HWND hwnd, const ZorImage* image);

struct ButtonLook {
  UINT check = 0;
  bool pushed = false, hot = false, focused = false, isDefault = false;
};
void PaintButton(HWND hwnd, const ButtonLook& look);

struct EditLook {
  std::string shown;  // the text as shown (password characters already put in)
  int selStart = 0, selEnd = 0;  // bytes of `shown`
  bool focused = false;
};
void PaintEdit(HWND hwnd, const EditLook& look);
// The byte offset of `shown` nearest to a client x (single line).
int EditHitTest(HWND hwnd, const std::string& shown, int x);

void PaintComboBox(HWND hwnd, const std::string& selected, bool focused);

struct ListLook {
  const std::vector<std::string>* texts = nullptr;
  int selection = -1, top = 0;
  const std::vector<bool>* marked = nullptr;  // more than one selection: each line's (selection: the caret)
  bool focused = false;
  ScrollBarParts bar;  // empty: none
};
void PaintListBox(HWND hwnd, const ListLook& look);
// The height of one list box line in the control's font.
int ListItemHeight(HWND hwnd);

void PaintProgress(HWND hwnd, int lower, int upper, int pos);

// The width of a text in the window's font.
int TextWidth(HWND hwnd, const std::string& text);

// The classic edges, drawn inside `r`, which they leave deflated by two.
void RaisedEdge(CDC* dc, CRect& r);
void SunkenEdge(CDC* dc, CRect& r);
// A small triangle centred in `r`, pointing down or up.
void ArrowGlyph(CDC* dc, const CRect& r, bool up, COLORREF colour);
// The focus mark: a dotted rectangle, one pixel in two, in the text colour
// (on a selection: in its text colour).
void PaintFocusMark(CDC* dc, const RECT& r, COLORREF ink = GetSysColor(COLOR_WINDOWTEXT));

}  // namespace zorui::controls

namespace zorui::controls {

struct HeaderColumn {
  std::string text;
  int width = 0;
  int fmt = 0;
};
void PaintHeader(HWND hwnd, const std::vector<HeaderColumn>& columns, bool buttons);

struct ListViewLook {
  const std::vector<bool>* checked = nullptr;  // with check boxes: each row's
  const std::vector<HeaderColumn>* columns = nullptr;
  const std::vector<std::vector<std::string>>* rows = nullptr;
  const std::vector<bool>* selected = nullptr;
  int top = 0, headerHeight = 0;
  int caret = -1;  // the row the focus mark goes round
  bool fullRow = false, focused = false;
  ScrollBarParts bar;   // empty: none
  ScrollBarParts side;  // along the bottom; empty: none
  int left = 0;         // the first pixel column of the columns in view
};
void PaintListView(HWND hwnd, const ListViewLook& look);
// The width a row's check box takes before its label.
constexpr int kListCheckWidth = 16;

}  // namespace zorui::controls

namespace zorui::controls {
// A tool tip or balloon window: info colours, a frame, the window text.
void PaintTip(HWND hwnd, bool balloon);
// The size a tip needs for its text (one line per "\n").
SIZE TipSize(HWND hwnd, const std::string& text);
}  // namespace zorui::controls
