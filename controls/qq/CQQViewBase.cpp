/*
 * Connects a quote form to the thread's shared quote server and preferences. The constructor sets
 * up the preferences sink and the notify relay, derived views subscribe through GetNotify, and the
 * destructor undoes both. Both servers are looked up at each use and may be null.
 */
#include "CQQViewBase.h"

#include "CZorQQApp.h"
#include "zddll.h"
#include "zorcommon/CActiveXDocControl.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/TranslateColor.h"

CQQViewBase::CQQViewBase(const ZorDialogTemplate& form) : CFormView(form) {
  IZorPrefs* prefs = Prefs();
  m_bPrefsAdvised = prefs && SUCCEEDED(m_prefsSink.DispEventAdvise(prefs));
  if (!m_bPrefsAdvised) {
    theApp.DoMessageBox("CQQViewBase::CQQViewBase: warning: failed to Advise Prefs events", MB_OK | MB_ICONWARNING,
                        0);
  } else {
    m_prefsSink.AddEvent(DISPID_Prefs_OnPrefsChanged);
  }
  m_pNotify = new CQuotesNotifyRelay<CQQViewBase, S_OK>(this);
  // Inside the constructor this virtual call runs the version of this class, so it reads the
  // colours and touches no control of a derived view.
  Prefs_OnPrefsChanged();
}

CQQViewBase::~CQQViewBase() {
  // Subscriptions end first, then Detach cuts the relay's link to the view, so a reference still
  // held elsewhere cannot call into a destroyed object.
  if (IZorQuotes* quotes = Quotes()) quotes->UnadviseAll(m_pNotify);
  m_pNotify->Detach();
  m_pNotify->Release();
  if (IZorPrefs* prefs = Prefs(); prefs && m_bPrefsAdvised) m_prefsSink.DispEventUnadvise(prefs);
}

IZorQuotesNotify* CQQViewBase::GetNotify() const { return m_pNotify; }

IZorQuotes* CQQViewBase::Quotes() const {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  return shared ? shared->m_spQuotes.p : nullptr;
}

IZorPrefs* CQQViewBase::Prefs() const {
  CSharedCOMPtrs* shared = CActiveXDocControl::tsm_ComPtrs;
  return shared ? shared->m_spPrefs.p : nullptr;
}

void CQQViewBase::OnUpdatePreferences(CMenu* fromMenu) {
  if (fromMenu && fromMenu->m_hMenu) RemoveFunkyMenuSeparators(fromMenu->m_hMenu);
}

void CQQViewBase::OnInitialUpdate() {
  if (GetMapMode() == 0) SetScrollSizes(MM_TEXT, SIZE{0, 0});
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  CFormView::OnInitialUpdate();
  Prefs_OnPrefsChanged();
}

void CQQViewBase::Prefs_OnPrefsChanged() {
  IZorPrefs* prefs = Prefs();
  if (!prefs) return;
  COLORREF c = 0;
  // A failed read keeps the colour set before, at first the default from the header.
  if (SUCCEEDED(prefs->get_Color(static_cast<enumColors>(19), &c))) m_crRising = ::TranslateColor(c);
  if (SUCCEEDED(prefs->get_Color(static_cast<enumColors>(9), &c))) m_crFalling = ::TranslateColor(c);
}
