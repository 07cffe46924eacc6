/*
 * Describes the quick-quote form in code, as a template that CQQView hands to its base
 * constructor. Captions and value fields are laid out in rows, and the ids given here are the ones
 * CQQView::DoDataExchange binds, so the two must change together.
 */
#include "QQDialog.h"

namespace {
using K = ZorControlKind;

// Captions share IDC_STATIC because no code looks them up; SS_NOPREFIX shows an ampersand as it is
// instead of underlining the next letter.
ZorControlTemplate Label(const char* text, int x, int y, int cx) {
  return ZorControlAt(K::Static, IDC_STATIC, text, x, y, cx, 8, SS_NOPREFIX);
}
ZorControlTemplate Value(int id, const char* text, int x, int y, int cx) {
  return ZorControlAt(K::Static, id, text, x, y, cx, 8, SS_NOPREFIX);
}
}  // namespace

const ZorDialogTemplate& QQDialogTemplate() {
  // Built once, on the first call; later calls return the same object.
  static const ZorDialogTemplate form = [] {
    ZorDialogTemplate t{100, "", 323, 50, {}};
    t.style = WS_CHILD | DS_SETFONT;
    auto& c = t.controls;
    c.push_back(ZorControlAt(K::Edit, IDC_QQ_SYMBOL, "", 2, 2, 48, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP));
    c.back().group = true;
    // Sample texts like this one are gone before a quote shows: CQQView::OnInitialUpdate blanks
    // them.
    c.push_back(ZorControlAt(K::Static, IDC_QQ_RESTRICTED, "(R)", 52, 4, 12, 8, SS_NOPREFIX));
    c.push_back(Label("Last:", 66, 4, 18));
    // A value starts where its caption ends: "Last:" at 66 with width 18 puts this field at 84.
    c.push_back(Value(IDC_QQ_LAST, "", 84, 4, 42));
    c.push_back(ZorControlAt(K::Static, IDC_QQ_TICK, "T", 128, 4, 8, 8, SS_CENTER | SS_NOPREFIX));
    c.push_back(Label("Change:", 140, 4, 30));
    c.push_back(Value(IDC_QQ_CHANGE, "", 170, 4, 38));
    c.push_back(Label("Volume:", 212, 4, 30));
    c.push_back(Value(IDC_QQ_VOLUME, "", 242, 4, 52));
    c.push_back(Label("Bid:", 2, 18, 16));
    c.push_back(Value(IDC_QQ_BID, "", 18, 18, 38));
    c.push_back(Label("Size:", 60, 18, 18));
    c.push_back(Value(IDC_QQ_BIDSIZE, "", 78, 18, 30));
    c.push_back(Label("Ask:", 112, 18, 16));
    c.push_back(Value(IDC_QQ_ASK, "", 128, 18, 38));
    c.push_back(Label("Size:", 170, 18, 18));
    c.push_back(Value(IDC_QQ_ASKSIZE, "", 188, 18, 30));
    c.push_back(Label("Spread:", 224, 18, 30));
    c.push_back(Value(IDC_QQ_SPREAD, "", 254, 18, 36));
    c.push_back(Label("High:", 2, 29, 18));
    c.push_back(Value(IDC_QQ_HIGH, "", 20, 29, 36));
    c.push_back(Label("Low:", 60, 29, 16));
    c.push_back(Value(IDC_QQ_LOW, "", 76, 29, 36));
    c.push_back(Label("Open:", 116, 29, 20));
    c.push_back(Value(IDC_QQ_OPEN, "", 136, 29, 36));
    c.push_back(Label("Close:", 176, 29, 22));
    c.push_back(Value(IDC_QQ_CLOSE, "", 198, 29, 36));
    c.push_back(Label("Mkt:", 240, 29, 16));
    c.push_back(ZorControlAt(K::Static, IDC_QQ_MARKET, "XXX", 256, 29, 34, 8, SS_NOPREFIX));
    // The lowest row ends at 40 + 8 = 48 of the form's 50 units; CZorQQCtrl::OnCreate derives the
    // suggested height from the lowest child, so moving this row changes it.
    c.push_back(Label("Last Vol.:", 2, 40, 34));
    c.push_back(Value(IDC_QQ_LASTVOL, "", 36, 40, 40));
    c.push_back(Label("Last Tick:", 82, 40, 36));
    c.push_back(ZorControlAt(K::Static, IDC_QQ_TIME, "00:00:00", 120, 40, 44, 8, SS_NOPREFIX));
    return t;
  }();
  return form;
}
