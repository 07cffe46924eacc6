// What the administrative dialogs share: the order client's preferences,
// quote server and collections (the process's one order client, whose
// operation opens the dialog), the preference steps of a symbol's fields,
// the getters' texts, and the templates' common pieces. Owner thread of the
// dialog, like the dialogs.
#pragma once
#include <string>

#include "com/atlbase.h"
#include "com/bstr.h"
#include "idl/zorcom_settings.h"
#include "idl/zororders.h"
#include "idl/zorquotes.h"
#include "zorcommon/QrxControls.h"

namespace admindlg {

// Null when there is no order client or it has none.
CComPtr<IZorPrefs> Prefs();
CComPtr<IZorQuotes> Quotes();
CComPtr<IZorAccounts> Accounts();
CComPtr<IZorOrderHistories> Histories();

// The preference steps of a symbol's quantity and price fields: SpinQty of
// its type, and SpinPrice of its type, or its future root's increment for
// a future. A type the preferences refuse leaves a step 0.
struct FieldSteps {
  LONG quantity = 0;
  double price = 0;
};
FieldSteps StepsFor(const std::string& symbol, int32_t securityType);

// The text a BSTR getter gives ("" when it fails).
template <class Getter>
std::string Text(Getter get) {
  CComBSTR text;
  return SUCCEEDED(get(&text)) ? text.ToUtf8() : std::string();
}

// Ids of the statics several templates share.
constexpr int kAccountStatic = 248;
constexpr int kOrderIdStatic = 245;

// Template pieces, in dialog units.
ZorControlTemplate Label(const char* text, int x, int y, int cx);
// A sunken, centred static that shows a value.
ZorControlTemplate ValueStatic(int id, int x, int y, int cx, const char* text = "");
ZorControlTemplate EditBox(int id, int x, int y, int cx, bool upperCase = false);
// The flat owner-drawn buttons 1 and 2.
ZorControlTemplate Button(int id, const char* text, int x, int y, int cx = 50);
inline ZorControlTemplate Disabled(ZorControlTemplate control) {
  control.disabled = true;
  return control;
}

// The command's control id and notification code.
inline int CommandId(WPARAM wParam) { return static_cast<int>(wParam & 0xFFFF); }
inline WORD CommandCode(WPARAM wParam) { return static_cast<WORD>((wParam >> 16) & 0xFFFF); }

}  // namespace admindlg

// The base of the administrative dialogs: it tells the change notifications
// that the dialog's own writes into its controls cause (an exchange into the
// controls) from the user's edits, which alone count as changes.
class CAdminDialog : public CDialog {
 public:
  using CDialog::CDialog;

 protected:
  // True while the members are being written into the controls.
  bool IsShowingMembers() const { return m_showing > 0; }
  // Held by DoDataExchange for its length.
  class Exchange {
   public:
    Exchange(CAdminDialog& dialog, CDataExchange* dx) : m_dialog(dialog), m_writing(!dx->m_bSaveAndValidate) {
      if (m_writing) ++m_dialog.m_showing;
    }
    ~Exchange() {
      if (m_writing) --m_dialog.m_showing;
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

   private:
    CAdminDialog& m_dialog;
    const bool m_writing;
  };

 private:
  int m_showing = 0;
};
