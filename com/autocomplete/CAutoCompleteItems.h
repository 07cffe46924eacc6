// CAutoCompleteItems: the string list (IEnumString) of a CZorAutoComplete
// that the shell's auto-complete objects read on their edits' threads. It
// reads the owner's live list item by item under the owner's lock; the
// owner makes it, holds it and detaches it as its final release begins,
// after which it lists nothing. Its own mutex guards the owner pointer and
// the position (taken before the owner's lock, never inside it).
#pragma once
#include <mutex>

#include "com/atlcom.h"
#include "com/objidl.h"

class CZorAutoComplete;

class CAutoCompleteItems : public IEnumString, public CComObjectRootEx<CComMultiThreadModel> {
 public:
  BEGIN_COM_MAP(CAutoCompleteItems)
  COM_INTERFACE_ENTRY(IEnumString)
  END_COM_MAP()

  void Bind(CZorAutoComplete* owner);
  void Detach() { Bind(nullptr); }

  HRESULT Next(ULONG celt, LPOLESTR* rgelt, ULONG* pceltFetched) override;
  HRESULT Skip(ULONG celt) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumString** ppenum) override;

 private:
  std::mutex m_lock;
  CZorAutoComplete* m_owner = nullptr;  // m_lock
  size_t m_position = 0;                // m_lock
};
