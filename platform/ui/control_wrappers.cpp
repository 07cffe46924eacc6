// CStatic, CButton, CEdit, CComboBox and CListBox: the control messages
// sent to the attached window.
#include "ui/afxwin.h"

namespace {

LPARAM Text(const std::string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<INT_PTR>(index)); }
int Answer(LRESULT r) { return static_cast<int>(r); }

// CB_GETLBTEXT / LB_GETTEXT into a string sized by the length message first.
int ItemText(const CWnd& wnd, UINT lengthMessage, UINT textMessage, int index, std::string& text) {
  const LRESULT length = wnd.SendMessage(lengthMessage, Index(index));
  if (length < 0) {
    text.clear();
    return -1;
  }
  text.assign(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got = wnd.SendMessage(textMessage, Index(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return Answer(got);
}

}  // namespace

void CStatic::SetImage(std::shared_ptr<ZorImage> image) {
  const DWORD type = GetStyle() & SS_TYPEMASK;
  SendMessage(STM_SETIMAGE, type == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP, reinterpret_cast<LPARAM>(&image));
}

std::shared_ptr<ZorImage> CStatic::GetImage() const {
  std::shared_ptr<ZorImage> image;
  SendMessage(STM_GETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(&image));
  return image;
}

int CButton::GetCheck() const { return Answer(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }
UINT CButton::GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }

void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, Index(start), end); }
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
void CEdit::ReplaceSel(const std::string& text) { SendMessage(EM_REPLACESEL, 0, Text(text)); }
void CEdit::SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly != FALSE)); }

int CComboBox::AddString(const std::string& text) { return Answer(SendMessage(CB_ADDSTRING, 0, Text(text))); }
int CComboBox::InsertString(int index, const std::string& text) {
  return Answer(SendMessage(CB_INSERTSTRING, Index(index), Text(text)));
}
int CComboBox::DeleteString(int index) { return Answer(SendMessage(CB_DELETESTRING, Index(index))); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return Answer(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return Answer(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return Answer(SendMessage(CB_SETCURSEL, Index(index))); }
int CComboBox::GetLBText(int index, std::string& text) const {
  return ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, Index(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return Answer(SendMessage(CB_SETITEMDATA, Index(index), static_cast<LPARAM>(data)));
}
int CComboBox::FindStringExact(int startAfter, const std::string& text) const {
  return Answer(SendMessage(CB_FINDSTRINGEXACT, Index(startAfter), Text(text)));
}
int CComboBox::SelectString(int startAfter, const std::string& text) {
  return Answer(SendMessage(CB_SELECTSTRING, Index(startAfter), Text(text)));
}

int CListBox::AddString(const std::string& text) { return Answer(SendMessage(LB_ADDSTRING, 0, Text(text))); }
int CListBox::InsertString(int index, const std::string& text) {
  return Answer(SendMessage(LB_INSERTSTRING, Index(index), Text(text)));
}
int CListBox::DeleteString(int index) { return Answer(SendMessage(LB_DELETESTRING, Index(index))); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return Answer(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return Answer(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) { return Answer(SendMessage(LB_SETCURSEL, Index(index))); }
int CListBox::GetText(int index, std::string& text) const {
  return ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}
DWORD_PTR CListBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, Index(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
  return Answer(SendMessage(LB_SETITEMDATA, Index(index), static_cast<LPARAM>(data)));
}
int CListBox::FindString(int startAfter, const std::string& text) const {
  return Answer(SendMessage(LB_FINDSTRING, Index(startAfter), Text(text)));
}
int CListBox::FindStringExact(int startAfter, const std::string& text) const {
  return Answer(SendMessage(LB_FINDSTRINGEXACT, Index(startAfter), Text(text)));
}

int CListBox::GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index), 0)); }
int CListBox::SetSel(int index, BOOL select) {
  return static_cast<int>(SendMessage(LB_SETSEL, select, static_cast<LPARAM>(index)));
}
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT, 0, 0)); }
int CListBox::GetSelItems(int room, int* items) const {
  return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(room), reinterpret_cast<LPARAM>(items)));
}
int CListBox::SelItemRange(BOOL select, int first, int last) {
  return static_cast<int>(
      SendMessage(LB_SELITEMRANGE, select, static_cast<LPARAM>((first & 0xFFFF) | ((last & 0xFFFF) << 16))));
}
int CListBox::SetCaretIndex(int index, BOOL) {
  return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), 0));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX, 0, 0)); }

BOOL CButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM || (GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW) return FALSE;
  DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
  if (result) *result = TRUE;
  return TRUE;
}

void CButton::DrawItem(DRAWITEMSTRUCT* draw) {
  CDC* dc = draw ? CDC::FromHandle(draw->hDC) : nullptr;
  if (!dc) return;
  RECT r = draw->rcItem;
  dc->DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT | ((draw->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor((draw->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  dc->DrawText(GetWindowText(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
