/*
 * Looks the process's order client up anew on each call and hands out its objects in smart
 * pointers that are null when there is none, so callers test before use. StepsFor builds on Prefs
 * in the same way, and the remaining functions fill in control templates for the dialogs.
 */
#include "AdminDialogSupport.h"

#include "CZorOrderClient.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/SecurityType.h"

namespace admindlg {

CComPtr<IZorPrefs> Prefs() {
  // Loaded once into a local, so the null test and the call see the same pointer even if the
  // global changes in between.
  CZorOrderClient* client = g_pOrderClient.load();
  return CComPtr<IZorPrefs>(client ? client->GetPrefs() : nullptr);
}

CComPtr<IZorQuotes> Quotes() {
  CZorOrderClient* client = g_pOrderClient.load();
  return CComPtr<IZorQuotes>(client ? client->GetQuotes() : nullptr);
}

CComPtr<IZorAccounts> Accounts() {
  CComPtr<IZorAccounts> accounts;
  if (CZorOrderClient* client = g_pOrderClient.load()) client->get_Accounts(&accounts);
  return accounts;
}

CComPtr<IZorOrderHistories> Histories() {
  CComPtr<IZorOrderHistories> histories;
  if (CZorOrderClient* client = g_pOrderClient.load()) client->get_OrderHistories(&histories);
  return histories;
}

FieldSteps StepsFor(const std::string& symbol, int32_t securityType) {
  FieldSteps steps;
  const auto type = static_cast<enumSecurityType>(securityType);
  CComPtr<IZorPrefs> prefs = Prefs();
  // The step is set to 0 again because a failed getter may have written to it; without preferences
  // it keeps the 0 it started with.
  if (prefs && FAILED(prefs->get_SpinQty(type, &steps.quantity))) steps.quantity = 0;
  // A future's price step comes from its root and needs no preferences, while its quantity step
  // still does.
  if (securityType == stFuture)
    steps.price = CSymbolData::GetStaticInstance().GetIncrementForFutureRoot(symbol.c_str());
  else if (prefs && FAILED(prefs->get_SpinPrice(type, &steps.price)))
    steps.price = 0;
  return steps;
}

ZorControlTemplate Label(const char* text, int x, int y, int cx) {
  // Labels are 8 units high and fields 12, so a label placed two units below its field's y is
  // centred on it, as with 9 and 7.
  return ZorControlAt(ZorControlKind::Static, IDC_STATIC, text, x, y, cx, 8);
}

ZorControlTemplate ValueStatic(int id, int x, int y, int cx, const char* text) {
  return ZorControlAt(ZorControlKind::Static, id, text, x, y, cx, 12, SS_CENTER | SS_SUNKEN);
}

ZorControlTemplate EditBox(int id, int x, int y, int cx, bool upperCase) {
  return ZorControlAt(ZorControlKind::Edit, id, "", x, y, cx, 12, ES_AUTOHSCROLL | WS_TABSTOP | (upperCase ? ES_UPPERCASE : 0u));
}

ZorControlTemplate Button(int id, const char* text, int x, int y, int cx) {
  return ZorControlAt(ZorControlKind::OwnerDrawButton, id, text, x, y, cx, 14, WS_TABSTOP);
}

}  // namespace admindlg
