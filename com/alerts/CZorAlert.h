// CZorAlert (coclass ZorAlert): one entry of the session's alert log - its
// event code, severity, message and time. The log sets the values once,
// before it hands the alert out; after that they are only read, under the
// object lock, from any thread (free-threaded).
#pragma once
#include <string>

#include "com/atlcom.h"
#include "idl/zorcom.h"

class CZorAlert : public IDispatchImpl<IZorAlert>,
                  public CComObjectRootEx<CComMultiThreadModel>,
                  public CComCoClass<CZorAlert, &CLSID_ZorAlert> {
 public:
  // The event code of an alert that a clear of the log keeps.
  static constexpr LONG kInternalEvent = 30014;

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  DECLARE_REGISTRY(CZorAlert, "Ravelin.ZorAlert.1", "Ravelin.ZorAlert", "ZorAlert Class", THREADFLAGS_BOTH)

  BEGIN_COM_MAP(CZorAlert)
  COM_INTERFACE_ENTRY(IZorAlert)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The log's call, before the alert is shared: the text is stored without
  // its trailing blanks; `when` is a UTC automation date.
  void Set(LONG event, LONG severity, const std::string& text, DATE when);
  LONG Event() const { return m_event; }

  // IZorAlert (vtable order).
  HRESULT get_Event(LONG* event) override;
  HRESULT get_Severity(LONG* severity) override;
  HRESULT get_Message(BSTR* text) override;
  HRESULT get_Time(BSTR* text) override;
  HRESULT get_Date(BSTR* text) override;
  HRESULT get_UTCDateTime(DATE* when) override;

 private:
  IUnknown* m_pFTM = nullptr;  // FinalConstruct to FinalRelease
  // Set before the alert is shared, then read only (the object lock).
  LONG m_event = 0;
  LONG m_severity = 0;
  std::string m_message;  // UTF-8
  DATE m_time = 0;
};
