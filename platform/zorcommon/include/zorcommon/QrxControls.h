// The suite's flat controls and their data exchange: hover edit, button and
// combo box (a plain edit, push button and drop-down list that light up
// under the mouse), the numeric edit, the tool tip, and DDX_qrxNumEdit /
// DDX_qrxCBItemData. Owner thread only, like every CWnd.
#pragma once
#include <memory>
#include <string>

#include "ui/afxcmn.h"

// The hover edit is lit while it has the focus; a derived edit that takes
// the focus messages calls these handlers for that.
class ZOR_PLATFORM_API CQrxHoverEdit : public CEdit {
 public:
  void SelectAll() { SetSel(0, -1); }
  BOOL IsLit() const { return m_bLit; }

 protected:
  virtual void OnSetFocus(CWnd* old);
  virtual void OnKillFocus(CWnd* next);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL m_bLit = FALSE;
};

class ZOR_PLATFORM_API CQrxHoverButton : public CButton {
 public:
  // Makes the button the dialog's default button (and draws it so).
  void SetDefault(BOOL isDefault);
  BOOL IsDefault() const;
};

class ZOR_PLATFORM_API CQrxHoverCombo : public CComboBox {
 public:
  using CComboBox::AddString;
  // Adds the text with `data` as its item data; answers its index.
  int AddString(const std::string& text, DWORD_PTR data);
  // Selects the item whose data is `data`; -1 when none has it.
  int SelectItemData(DWORD_PTR data);
};

// A numeric edit: holds a number it shows with a format and a number of
// decimal places; Up and Down keys step it by its delta within its limits.
// Formats: 0 a decimal number with the decimal places, 1 a whole number,
// 3 lots (the number shown as given, whole), others as 0. The construction
// values: a resource id of the control, whether it holds whole numbers
// (format 1, else 0), a spin control id (0: none), and the initial decimal
// places. A value written reads back exactly while its text is unchanged,
// whatever the format shows of it; a changed format or number of places
// shows at the next write. With a spin control id, the up-down control of
// that id beside it (bound with the edit) steps it too: its upper arrow as
// Up, its lower as Down.
class ZOR_PLATFORM_API CQrxNumEdit : public CEdit {
 public:
  CQrxNumEdit(UINT controlId = 0, BOOL integer = FALSE, UINT spinId = 0, int decimalPlaces = 2);
  ~CQrxNumEdit() override;
  void PreSubclassWindow() override;
  // One step of the delta up (+1) or down (-1), held within the limits.
  void Step(int direction);
  void SetFormat(int format);
  int GetFormat() const;
  void SetNumDecimalPlaces(int places);
  int GetNumDecimalPlaces() const;
  void SetDelta(LONG delta);
  void SetDelta(double delta);
  double GetDelta() const;
  void SetMin(double min);
  void SetMax(double max);
  // Writes the value as text (format and decimal places) into the edit.
  void SetValue(double value);
  // Reads the edit's text; false (and 0) when it is not a number. A value
  // below the minimum (above the maximum) is held at the limit.
  bool GetValue(double& value) const;
  void SelectAll();

 protected:
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

 private:
  int m_format;
  int m_places;
  UINT m_spinId;
  std::unique_ptr<CWnd> m_spin;  // the bound up-down control
  double m_delta = 1;
  double m_min = 0, m_max = 0;
  bool m_hasMin = false, m_hasMax = false;
  // The last value written and the text it was shown as.
  double m_written = 0;
  std::string m_writtenText;
  bool m_hasWritten = false;
};

class ZOR_PLATFORM_API CQrxToolTipCtrl : public CToolTipCtrl {};

// Numeric edit <-> member; text that is no number reads as 0.
ZOR_PLATFORM_API void DDX_qrxNumEdit(CDataExchange* dx, int id, CQrxNumEdit& edit, LONG& value);
ZOR_PLATFORM_API void DDX_qrxNumEdit(CDataExchange* dx, int id, CQrxNumEdit& edit, double& value);
// The selected item's data of a combo box <-> member: writing selects the
// item with that data; reading an empty selection leaves the member as it is.
ZOR_PLATFORM_API void DDX_qrxCBItemData(CDataExchange* dx, int id, ULONG& value);
