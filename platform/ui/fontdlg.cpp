// The font dialog: face, style and size lists, the strikeout and underline
// effects and a sample drawn in the font chosen. Sizes are points; the
// LOGFONT's height is pixels at 96 dots per inch, negative (character
// height), as the layer's fonts take it.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "ui/commdlg.h"

namespace {

// The faces the layer draws with (it maps them to installed faces).
constexpr const char* kFaces[] = {"Arial", "Courier New", "MS Sans Serif", "Tahoma", "Times New Roman", "Verdana"};
// The order carries meaning: an index of 2 or more is bold, an odd index is italic. OnInitDialog
// and Chosen both compute with it, so a change here must be made there too.
constexpr const char* kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Must stay ascending, as OnInitDialog finds the place for an unlisted size by comparing in order.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

ZorDialogTemplate FontTemplate() {
  ZorDialogTemplate t{0, "Font", 240, 140, {}};
  t.style |= DS_CENTER;
  t.controls.push_back(ZorControlAt(ZorControlKind::Static, IDC_STATIC, "&Font:", 7, 7, 100, 8));
  t.controls.push_back(ZorControlAt(ZorControlKind::ComboBox, IDC_FONT_FACE, "", 7, 17, 100, 120));
  t.controls.push_back(ZorControlAt(ZorControlKind::Static, IDC_STATIC, "Font st&yle:", 113, 7, 70, 8));
  t.controls.push_back(ZorControlAt(ZorControlKind::ComboBox, IDC_FONT_STYLE, "", 113, 17, 70, 80));
  t.controls.push_back(ZorControlAt(ZorControlKind::Static, IDC_STATIC, "&Size:", 189, 7, 44, 8));
  t.controls.push_back(ZorControlAt(ZorControlKind::ComboBox, IDC_FONT_SIZE, "", 189, 17, 44, 120));
  t.controls.push_back(ZorControlAt(ZorControlKind::GroupBox, IDC_STATIC, "Effects", 7, 38, 80, 42));
  t.controls.push_back(ZorControlAt(ZorControlKind::AutoCheckBox, IDC_FONT_STRIKEOUT, "Stri&keout", 13, 50, 70, 10));
  t.controls.push_back(ZorControlAt(ZorControlKind::AutoCheckBox, IDC_FONT_UNDERLINE, "&Underline", 13, 64, 70, 10));
  t.controls.push_back(ZorControlAt(ZorControlKind::GroupBox, IDC_STATIC, "Sample", 93, 38, 140, 60));
  t.controls.push_back(
      ZorControlAt(ZorControlKind::Static, IDC_FONT_SAMPLE, "AaBbYyZz", 99, 50, 128, 42, SS_CENTER | SS_CENTERIMAGE));
  t.controls.push_back(ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", 126, 119, 50, 14));
  t.controls.push_back(ZorControlAt(ZorControlKind::PushButton, IDCANCEL, "Cancel", 183, 119, 50, 14));
  return t;
}

// Drops the sign, so cell heights and character heights are treated alike. Rounding still brings
// the listed sizes back: 8 points are 10.67 pixels, stored as -11, and 11 pixels are 8.25 points,
// read as 8.
int PointsOf(LONG height) { return static_cast<int>(std::lround(std::abs(height) * 72.0 / 96.0)); }
LONG HeightOf(int points) { return -static_cast<LONG>(std::lround(points * 96.0 / 72.0)); }

// The selections in the controls hold the choice while the dialog is open. Chosen turns them into
// a LOGFONT, for the sample after each change and for m_font on OK.
class CFontDlg : public CDialog {
 public:
  CFontDlg(const LOGFONT& font, CWnd* parent) : CDialog(FontTemplate(), parent), m_font(font) {}
  // The font to start from; OnOK replaces it with the choice, so it is the result only after
  // DoModal returned IDOK.
  LOGFONT m_font;

 protected:
  BOOL OnInitDialog() override {
    m_face.Attach(GetDlgItem(IDC_FONT_FACE)->m_hWnd);
    m_style.Attach(GetDlgItem(IDC_FONT_STYLE)->m_hWnd);
    m_size.Attach(GetDlgItem(IDC_FONT_SIZE)->m_hWnd);
    for (const char* f : kFaces) m_face.AddString(f);
    // A face not in the list (the default font's, say) is offered too.
    if (m_font.lfFaceName[0] && m_face.FindStringExact(-1, m_font.lfFaceName) < 0) m_face.AddString(m_font.lfFaceName);
    for (const char* s : kStyles) m_style.AddString(s);
    // A height of zero stands for the default of 8 points, as in CreateFontIndirect.
    const int points = m_font.lfHeight ? PointsOf(m_font.lfHeight) : 8;
    bool listed = false;
    for (int s : kSizes) listed = listed || s == points;
    for (int s : kSizes) {
      // Puts an unlisted size in its place: 13 goes in just before 14. Setting listed keeps it
      // from being added again.
      if (!listed && s > points) m_size.AddString(std::to_string(points)), listed = true;
      m_size.AddString(std::to_string(s));
    }
    // Reached with listed still false only for a size above the last one, such as 80.
    if (!listed) m_size.AddString(std::to_string(points));
    m_face.SelectString(-1, m_font.lfFaceName[0] ? m_font.lfFaceName : "MS Sans Serif");
    // Bold italic gives 2 + 1 = 3, the last entry of kStyles.
    m_style.SetCurSel((m_font.lfWeight >= FW_BOLD ? 2 : 0) + (m_font.lfItalic ? 1 : 0));
    m_size.SelectString(-1, std::to_string(points));
    CheckDlgButton(m_hWnd, IDC_FONT_STRIKEOUT, m_font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_FONT_UNDERLINE, m_font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    // Comes last because it reads the selections made above.
    ShowSample();
    return TRUE;
  }
  void OnOK() override {
    // Read before EndDialog, while the controls still exist.
    m_font = Chosen();
    EndDialog(IDOK);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const WORD code = static_cast<WORD>(wParam >> 16);
    // BN_CLICKED is 0, the code that OK and Cancel send too, so those two are let through to
    // CDialog, which ends the dialog.
    if (code == CBN_SELCHANGE || (code == BN_CLICKED && (wParam & 0xFFFF) != IDOK && (wParam & 0xFFFF) != IDCANCEL)) {
      ShowSample();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnDestroy() override {
    // Gives back the handles attached in OnInitDialog before the base class handles the
    // destruction.
    m_face.Detach();
    m_style.Detach();
    m_size.Detach();
    CDialog::OnDestroy();
  }

 private:
  // Starts from m_font, so fields without a control here, such as the character set, keep their
  // values, as does any field whose list has no selection.
  LOGFONT Chosen() const {
    LOGFONT lf = m_font;
    std::string face;
    if (m_face.GetCurSel() >= 0) m_face.GetLBText(m_face.GetCurSel(), face);
    if (!face.empty()) {
      // Clears the whole name, so the last byte, which strncpy never reaches, is a terminating
      // null.
      std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
      std::strncpy(lf.lfFaceName, face.c_str(), sizeof lf.lfFaceName - 1);
    }
    const int style = m_style.GetCurSel();
    if (style >= 0) {
      lf.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
      lf.lfItalic = (style % 2) ? 1 : 0;
    }
    std::string size;
    if (m_size.GetCurSel() >= 0) m_size.GetLBText(m_size.GetCurSel(), size);
    int points = 0;
    // Empty text fails to parse, and the old height then stays.
    if (std::from_chars(size.data(), size.data() + size.size(), points).ec == std::errc() && points > 0)
      lf.lfHeight = HeightOf(points);
    lf.lfStrikeOut = IsDlgButtonChecked(m_hWnd, IDC_FONT_STRIKEOUT) ? 1 : 0;
    lf.lfUnderline = IsDlgButtonChecked(m_hWnd, IDC_FONT_UNDERLINE) ? 1 : 0;
    return lf;
  }
  void ShowSample() {
    const LOGFONT lf = Chosen();
    m_sample.DeleteObject();
    m_sample.CreateFontIndirect(&lf);
    if (CWnd* sample = GetDlgItem(IDC_FONT_SAMPLE)) sample->SetFont(&m_sample);
  }
  CComboBox m_face, m_style, m_size;
  // A member because the font registry holds weak references only: the font must outlive
  // ShowSample for the sample control to go on using it.
  CFont m_sample;
};

}  // namespace

// The caller's LOGFONT is written only on OK; a cancelled dialog leaves it unchanged.
BOOL ChooseFont(CHOOSEFONT* choose) {
  if (!choose || !choose->lpLogFont) return FALSE;
  LOGFONT initial{};
  // Without the flag the dialog starts from zeros, which show as MS Sans Serif, Regular, 8 points.
  if (choose->Flags & CF_INITTOLOGFONTSTRUCT) initial = *choose->lpLogFont;
  CFontDlg dialog(initial, choose->hwndOwner ? CWnd::FromHandle(choose->hwndOwner) : nullptr);
  if (dialog.DoModal() != IDOK) return FALSE;
  *choose->lpLogFont = dialog.m_font;
  // In tenths of a point: a height of -11 gives 80.
  choose->iPointSize = PointsOf(dialog.m_font.lfHeight) * 10;
  return TRUE;
}
