// Resource 105, the "Change Order" dialog: its controls in window order,
// which the layout walks.
#include "CCxlReplaceDlg.h"

namespace {

}  // namespace

const ZorDialogTemplate& ChangeOrderTemplate() {
  using K = ZorControlKind;
  using D = CCxlReplaceDlg;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const ZorDialogTemplate resource = [] {
    ZorDialogTemplate t{D::kResourceId, "Change Order", 393, 90, {}};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.exStyle = WS_EX_CLIENTEDGE;
    t.fontFace = "Arial";
    t.fontPoints = 8;
    const DWORD field = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    std::vector<ZorControlTemplate>& c = t.controls;
    c.push_back(ZorControlAt(K::Static, D::IDC_CURRENT_LABEL, "Current order:", 7, 8, 52, 8));
    c.push_back(ZorControlAt(K::Edit, D::IDC_CURRENT, "", 7, 18, 379, 12, ES_MULTILINE | ES_CENTER | ES_AUTOHSCROLL,
                        WS_EX_CLIENTEDGE));
    // Applies to the control added last, so it has to follow the push_back of the order text
    // directly.
    c.back().disabled = true;
    // Each label stands directly before its field: HideUnusedControls hides the window before an
    // edit as its label, and the label's & key moves the focus to the control after it. The fields
    // are 7 units apart, as in 43 + 50 + 7 = 100.
    c.push_back(ZorControlAt(K::Static, D::IDC_QTY_LABEL, "&Quantity:", 43, 38, 40, 8));
    c.push_back(ZorControlAt(K::Edit, D::IDC_QTY, "", 43, 47, 50, 12, field));
    c.push_back(ZorControlAt(K::Static, D::IDC_LIMIT_LABEL, "&Limit price:", 100, 38, 50, 8));
    c.push_back(ZorControlAt(K::Edit, D::IDC_LIMIT, "", 100, 47, 50, 12, field));
    c.push_back(ZorControlAt(K::Static, D::IDC_STOP_LABEL, "Stop pr&ice:", 157, 38, 55, 8));
    c.push_back(ZorControlAt(K::Edit, D::IDC_STOP, "", 157, 47, 50, 12, field));
    c.push_back(ZorControlAt(K::Static, D::IDC_DISPLAY_LABEL, "&Show Qty:", 214, 38, 49, 8));
    c.push_back(ZorControlAt(K::Edit, D::IDC_DISPLAY, "", 214, 47, 48, 12, field));
    c.push_back(ZorControlAt(K::Static, IDC_STATIC, "&Type", 269, 38, 46, 8));
    // The height of 30 includes the dropped-down list, not just the closed box.
    c.push_back(ZorControlAt(K::ComboBox, D::IDC_ORDTYPE, "", 269, 47, 91, 30,
                        CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
    c.push_back(ZorControlAt(K::OwnerDrawButton, IDOK, "OK", 140, 69, 50, 14, WS_TABSTOP));
    c.push_back(ZorControlAt(K::OwnerDrawButton, IDCANCEL, "Cancel", 202, 69, 50, 14, WS_TABSTOP));
    // Added after OK, so the walk in HideUnusedControls ends before it. It covers 37 to 63, where
    // the fields are, and ends above the buttons at 69.
    c.push_back(ZorControlAt(K::Static, D::IDC_NOT_REPLACEABLE, "This order is no longer cancel/replaceable.", 34, 37,
                        333, 26, SS_CENTER | SS_CENTERIMAGE, WS_EX_STATICEDGE));
    c.back().hidden = true;
    return t;
  }();
  return resource;
}
