// Building blocks of the pages' templates: every page is a child dialog of
// one size, in the sheet's font; controls are placed in dialog units.
#pragma once
#include <string>

#include "ui/dialog.h"

constexpr int kPrefsPageWidth = 300, kPrefsPageHeight = 220;

inline ZorDialogTemplate PrefsPageTemplate(int id, const char* caption) {
  ZorDialogTemplate t{id, caption, kPrefsPageWidth, kPrefsPageHeight, {}};
  t.style = WS_CHILD | DS_SETFONT;
  return t;
}

namespace prefsui {

inline ZorControlTemplate Check(int id, const char* text, int x, int y, int cx = 200, bool group = false) {
  ZorControlTemplate c = ZorControlAt(ZorControlKind::AutoCheckBox, id, text, x, y, cx, 10);
  c.group = group;
  return c;
}
inline ZorControlTemplate Radio(int id, const char* text, int x, int y, int cx, bool first) {
  ZorControlTemplate c = ZorControlAt(ZorControlKind::AutoRadioButton, id, text, x, y, cx, 10);
  c.group = first;
  return c;
}
inline ZorControlTemplate Group(int id, const char* text, int x, int y, int cx, int cy) {
  return ZorControlAt(ZorControlKind::GroupBox, id, text, x, y, cx, cy);
}
inline ZorControlTemplate Label(const char* text, int x, int y, int cx, int id = IDC_STATIC) {
  return ZorControlAt(ZorControlKind::Static, id, text, x, y, cx, 8);
}
inline ZorControlTemplate Edit(int id, int x, int y, int cx, DWORD style = ES_AUTOHSCROLL) {
  ZorControlTemplate c = ZorControlAt(ZorControlKind::Edit, id, "", x, y, cx, 12, style, WS_EX_CLIENTEDGE);
  c.group = true;
  return c;
}
inline ZorControlTemplate Button(int id, const char* text, int x, int y, int cx = 60) {
  ZorControlTemplate c = ZorControlAt(ZorControlKind::PushButton, id, text, x, y, cx, 14);
  c.group = true;
  return c;
}
inline ZorControlTemplate Combo(int id, int x, int y, int cx) {
  ZorControlTemplate c = ZorControlAt(ZorControlKind::ComboBox, id, "", x, y, cx, 90);
  c.group = true;
  return c;
}
inline ZorControlTemplate Picker(int id, int x, int y) {
  ZorControlTemplate c = ZorControlAt(ZorControlKind::OwnerDrawButton, id, "", x, y, 30, 14);
  c.group = true;
  return c;
}

// The "Colors:" label, list 600 and picker 351 at the foot of a page, then
// the font button when the page has one.
inline void AddColorsAndFont(ZorDialogTemplate& t, int y, const char* fontCaption = "&Font...") {
  t.controls.push_back(Label("C&olors:", 7, y + 2, 30));
  t.controls.push_back(Combo(600, 40, y, 150));
  t.controls.push_back(Picker(351, 196, y - 1));
  if (fontCaption) t.controls.push_back(Button(282, fontCaption, 232, y - 1, 61));
}

}  // namespace prefsui
