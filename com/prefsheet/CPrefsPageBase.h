// CPrefsPageBase: what every page of the preference sheet shares — its
// identity (title, page number, icon), the colours of its page in the
// colour list (600) with the picker (351), and the font button (282) that
// edits its font in the sheet's temporary font cache. A page copies the
// values it edits out of the preferences when it is constructed (the sheet
// holds the preferences lock then) and writes them back in SaveToPrefs when
// the user presses Finish (the lock held again); AfterPrefsChanged runs
// once the lock is left and OnPrefsChanged has been fired. Pages live on
// the stack of ShowPropertySheet, on the thread that runs the sheet.
#pragma once
#include <string>

#include "PrefsData.h"
#include "idl/zorprefs_enums.h"
#include "ui/propsheet.h"
#include "zorcommon/ColorPicker.h"
#include "zorcommon/QrxControls.h"

class CPrefsSheet;
class CZorPrefs;
class CTempFontCache;

// The ids the pages share.
constexpr int IDC_PREFS_FONT = 282;
constexpr int IDC_PREFS_COLORLIST = 600;
constexpr int IDC_PREFS_COLORPICKER = 351;

class CPrefsPageBase : public CPropertyPage {
 public:
  // sheet: the page's sheet (m_pSheet is set only when it is a CPrefsSheet).
  CPrefsPageBase(const ZorDialogTemplate& resource, CPropertySheet* sheet);

  enumPrefsPage GetPrefsPageEnum() const { return m_ePage; }
  const std::string& GetPageTitle() const { return m_strTitle; }
  int GetIconId() const { return m_nIconId; }
  CPrefsSheet* GetPrefsSheet() const { return m_pSheet; }

  // Copies the page's values into the preferences data; the preferences
  // lock is held. The default has nothing to copy.
  virtual void SaveToPrefs(PrefsData& data);
  // After the write-back, with the lock left and the change announced
  // (the hot keys and sounds pages hand their tables on here).
  virtual void AfterPrefsChanged() {}

  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  void PreProcessPageTemplate(PROPSHEETPAGE& psp, BOOL wizard) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  LRESULT OnThemeChanged() override;

  // Fills the colour list with the colours of this page.
  virtual void InitColorCombos();
  virtual void OnBtnFont();
  virtual void OnSelchangeColorList();
  virtual void OnColorPickerChanged();

  // The sheet's preferences, the edit colours and the temporary font cache
  // (null without a sheet).
  CZorPrefs* Prefs() const;
  PrefsData* Data() const;
  COLORREF* EditColors() const;
  CTempFontCache* TempFonts() const;

  // Puts a colour list's items in (display names, item data the colour
  // index), selects the first and shows it in the picker; aligns the label
  // before the list with it.
  void FillColorList(CQrxHoverCombo& list, CColorPicker& picker, const int* indices, int count);
  // The list's selected colour index into the picker (indices 0-102 only).
  void ShowSelectedColor(CQrxHoverCombo& list, CColorPicker& picker);
  // The picker's colour into the edit colour the list selects, unless a
  // colour update is under way.
  void StoreSelectedColor(CQrxHoverCombo& list, CColorPicker& picker);
  // Opens the font dialog for a font of the temporary cache.
  void EditFont(int fontIndex);
  void UpdateTheme();
  static bool HasControl(const ZorDialogTemplate& t, int id);

  CQrxHoverButton m_btnFont;
  CQrxHoverCombo m_comboColors;
  CColorPicker m_colorPicker;
  int m_nIconId = 0;
  BOOL m_bUpdatingColor = TRUE;
  COLORREF m_crBorder = 0xBAADF00D;
  std::string m_strTitle;
  CPrefsSheet* m_pSheet = nullptr;
  int m_nFontIndex = -1;
  enumPrefsPage m_ePage = prefsILG;
};
