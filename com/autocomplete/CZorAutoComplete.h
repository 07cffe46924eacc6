// CZorAutoComplete (coclass ZorAutoComplete): one kind of symbol's list of
// recent entries, most recent first, at most the limit Init gives, kept in
// the user's settings ("Software\Ravelin\ZOR Corvintal\SettingsGlobal\<key
// name>", values "Item0", "Item1", ...): read at Init, written back at the
// final release. The session manager makes one per kind on first request;
// windows attach their symbol edits (CAutoCompleteTarget) and add what the
// user enters. Free-threaded: any thread calls it; the object lock guards
// the list, and attached edits are refreshed after it is left.
#pragma once
#include <string>
#include <vector>

#include "com/atlcom.h"
#include "idl/zorcom.h"

class CAutoCompleteItems;

class CZorAutoComplete : public IZorAutoComplete,
                         public IZorAutoCompletePriv,
                         public CComObjectRootEx<CComMultiThreadModel>,
                         public CComCoClass<CZorAutoComplete, &CLSID_ZorAutoComplete> {
 public:
  DECLARE_PROTECT_FINAL_CONSTRUCT()
  DECLARE_REGISTRY(CZorAutoComplete, "Ravelin.ZorAutoComplete.1", "Ravelin.ZorAutoComplete", "ZorAutoComplete Class",
                   THREADFLAGS_BOTH)

  BEGIN_COM_MAP(CZorAutoComplete)
  COM_INTERFACE_ENTRY(IZorAutoComplete)
  COM_INTERFACE_ENTRY(IZorAutoCompletePriv)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IZorAutoComplete (vtable order).
  HRESULT Attach(LONG hWnd, LONG options) override;
  HRESULT AddItem(BSTR text) override;
  HRESULT RemoveItem(BSTR text) override;
  HRESULT GetOptions(LONG hWnd, LONG* options) override;
  HRESULT SetOptions(LONG hWnd, LONG options) override;

  // IZorAutoCompletePriv: once, before the object is handed out.
  HRESULT Init(enumAutoCompleteType type, BSTR listName, LONG maxItems) override;

  // The list as it stands (UTF-8), most recent first; any thread.
  std::vector<std::string> Items();
  // Item `index` of the list, false past its end (the enumerator's read).
  bool ItemAt(size_t index, std::string& item);
  // The string list the shell's auto-complete objects read (no reference added).
  IUnknown* Enumerator();
  std::string KeyName();

 private:
  IUnknown* m_pFTM = nullptr;  // FinalConstruct to FinalRelease
  // Set by Init (the object lock).
  enumAutoCompleteType m_type = acILG;
  std::string m_keyName;
  size_t m_limit = 0;
  std::vector<std::string> m_items;  // the object lock
  // Made by Init, held to the final release; read by the edits' threads.
  CComObject<CAutoCompleteItems>* m_pEnumerator = nullptr;
};
