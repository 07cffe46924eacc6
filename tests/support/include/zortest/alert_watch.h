// AlertWatch: a host's view of a session manager's alert log - a sink of its
// events that records each alert event (OnAlertAdded with its alert's
// message, OnAlertsRefresh), the thread it came on and, when a log is named,
// the log's count at that moment, with bounded waits for them; and the log's
// messages, oldest first. Free-threaded: events arrive on the firing thread.
#pragma once
#include <string>
#include <vector>

#include <zortest/signal.h>
#include "com/atlcom.h"
#include "com/atlconnect.h"
#include "idl/zorcom.h"

namespace zortest {

class CAlertSink : public CComObjectRootEx<CComMultiThreadModel>, public IDispatchImpl<IDispatch> {
 public:
  BEGIN_COM_MAP(CAlertSink)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_IID(DIID_IZorComMgrEvents, IDispatch)
  END_COM_MAP()
  struct Heard {
    DISPID dispid;
    std::string message;
    LONG countThen;
    DWORD thread;
  };
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (dispid != DISPID_ComMgr_OnAlertAdded && dispid != DISPID_ComMgr_OnAlertsRefresh) return S_OK;
    std::string text;
    if (params && params->cArgs == 1 && params->rgvarg[0].vt == VT_DISPATCH) {
      CComQIPtr<IZorAlert> alert(params->rgvarg[0].pdispVal);
      CComBSTR message;
      if (alert) alert->get_Message(&message);
      text = message.ToUtf8();
    }
    LONG count = -1;
    if (log) log->get_Count(&count);
    heard.Notify([&] { events.push_back({dispid, text, count, GetCurrentThreadId()}); });
    return S_OK;
  }
  size_t Count(DISPID dispid) {
    std::lock_guard<std::mutex> guard(heard.Lock());
    size_t n = 0;
    for (const Heard& h : events) n += h.dispid == dispid;
    return n;
  }
  bool WaitFor(DISPID dispid, size_t n) {
    return heard.WaitFor([&] {
      size_t k = 0;
      for (const Heard& h : events) k += h.dispid == dispid;
      return k >= n;
    });
  }
  std::vector<Heard> Events() {
    std::lock_guard<std::mutex> guard(heard.Lock());
    return events;
  }
  IZorAlerts* log = nullptr;  // set and cleared by the owner while nothing fires

 private:
  Signal heard;
  std::vector<Heard> events;
};

// Advises a sink on the manager for its lifetime.
class AlertWatch {
 public:
  explicit AlertWatch(IUnknown* manager) : m_manager(manager) {
    if (FAILED(CComObject<CAlertSink>::CreateInstance(&sink))) return;
    m_holder = sink;
    if (m_manager) AtlAdvise(m_manager, m_holder, DIID_IZorComMgrEvents, &m_cookie);
  }
  ~AlertWatch() {
    if (m_cookie) AtlUnadvise(m_manager, DIID_IZorComMgrEvents, m_cookie);
  }
  AlertWatch(const AlertWatch&) = delete;
  AlertWatch& operator=(const AlertWatch&) = delete;
  bool Advised() const { return m_cookie != 0; }
  bool WaitForAdded(size_t n) { return sink && sink->WaitFor(DISPID_ComMgr_OnAlertAdded, n); }
  size_t Added() { return sink ? sink->Count(DISPID_ComMgr_OnAlertAdded) : 0; }
  size_t Refreshes() { return sink ? sink->Count(DISPID_ComMgr_OnAlertsRefresh) : 0; }

  CComObject<CAlertSink>* sink = nullptr;

 private:
  CComPtr<IUnknown> m_manager;
  CComPtr<IDispatch> m_holder;
  DWORD m_cookie = 0;
};

// The log's messages, oldest first, read under its items lock.
inline std::vector<std::string> AlertTexts(IZorAlerts* alerts) {
  std::vector<std::string> out;
  if (!alerts) return out;
  LONG count = 0;
  alerts->LockItems();
  alerts->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IZorAlert> alert;
    CComBSTR text;
    if (SUCCEEDED(alerts->get_Item(i, &alert)) && alert) alert->get_Message(&text);
    out.push_back(text.ToUtf8());
  }
  alerts->UnlockItems();
  return out;
}

}  // namespace zortest
