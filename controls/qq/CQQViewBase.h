// CQQViewBase: the form view the quote views derive from: its quote
// callbacks (an IZorQuotesNotify of its own that the quote server calls on
// the view's thread), its preferences sink (only OnPrefsChanged) and the
// rising and falling colours of the preferences. Owner thread only; the
// notify object outlives the view safely (it forgets the view when the view
// goes and every subscription is ended first).
#pragma once
#include "CPrefsSink2.h"
#include "CQuotesNotifyRelay.h"
#include "idl/zorquotes.h"
#include "mfc/afxview.h"
#include "ui/menu.h"

class CQQViewBase : public CFormView, public PrefsEvents {
 public:
  explicit CQQViewBase(const ZorDialogTemplate& form);
  ~CQQViewBase() override;

  void OnInitialUpdate() override;
  void Prefs_OnPrefsChanged() override;
  // A level-1 record for the view (only while the view lives); none by default.
  virtual void OnQuoteData(QUOTERECORD*) {}
  // The command-update of the Preferences command: the command stays
  // enabled; an update from a menu tidies that menu's separators.
  void OnUpdatePreferences(CMenu* fromMenu);

  IZorQuotesNotify* GetNotify() const;
  COLORREF GetRisingColor() const { return m_crRising; }
  COLORREF GetFallingColor() const { return m_crFalling; }

 protected:
  IZorQuotes* Quotes() const;
  IZorPrefs* Prefs() const;

 private:
  CQuotesNotifyRelay<CQQViewBase, S_OK>* m_pNotify = nullptr;  // one reference
  CPrefsSink2<CQQViewBase> m_prefsSink{this, FALSE};
  bool m_bPrefsAdvised = false;
  COLORREF m_crRising = RGB(0, 128, 0);
  COLORREF m_crFalling = RGB(192, 0, 0);
};
