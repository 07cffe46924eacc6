/*
 * Exchanges a property page's settings with the dialog, but only for controls its template really
 * holds, so templates with one, both or neither of the two controls can share the class.
 */
#include "zorcommon/CZorPropertyPage.h"

#include <algorithm>

CZorPropertyPage::CZorPropertyPage(const ZorDialogTemplate& dialog, const std::string& caption)
    : COlePropertyPage(dialog, caption) {}

bool CZorPropertyPage::Has(int id) const {
  return std::any_of(m_resource.controls.begin(), m_resource.controls.end(),
                     [id](const ZorControlTemplate& c) { return c.id == id; });
}

void CZorPropertyPage::DoDataExchange(CDataExchange* dx) {
  if (Has(IDC_ZORPAGE_SYMBOL)) {
    DDP_Text(dx, IDC_ZORPAGE_SYMBOL, m_symbol, "Symbol");
    DDX_Text(dx, IDC_ZORPAGE_SYMBOL, m_symbol);
  }
  if (Has(IDC_ZORPAGE_CAPTIONBAR)) {
    DDP_Check(dx, IDC_ZORPAGE_CAPTIONBAR, m_captionBar, "CaptionBarVisible");
    DDX_Check(dx, IDC_ZORPAGE_CAPTIONBAR, m_captionBar);
  }
  // Comes last because MFC carries out the property writes queued by the DDP calls here, once the
  // DDX calls have filled the members.
  DDP_PostProcessing(dx);
}
