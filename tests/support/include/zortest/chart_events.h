// A sink of the charting control's events (_DStockChartXEvents) that keeps
// each event as one line, "EnumSeries(X.close, 0, 501)", and may run a
// handler as an event comes. Advised on a control for the life of the
// object; the test's thread.
#pragma once
#include <charconv>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "com/atlconnect.h"
#include "com/variant.h"
#include "idl/stockchartx.h"

namespace zortest {

class ChartEvents final : public IDispatch {
 public:
  explicit ChartEvents(IUnknown* control) : m_control(control) {
    AtlAdvise(control, this, DIID__DStockChartXEvents, &m_cookie);
  }
  ~ChartEvents() {
    if (m_cookie) AtlUnadvise(m_control, DIID__DStockChartXEvents, m_cookie);
  }
  ChartEvents(const ChartEvents&) = delete;
  ChartEvents& operator=(const ChartEvents&) = delete;

  bool Advised() const { return m_cookie != 0; }
  // The events since the last Take.
  std::vector<std::string> Take() { return std::exchange(m_lines, {}); }
  // Called with each event's line as it comes (inside the control's call).
  std::function<void(const std::string&)> onEvent;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__DStockChartXEvents) {
      *ppv = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    std::string line = "?";
    const int row = ZorDispIndex(kDisp_DStockChartXEvents, dispid);
    if (row >= 0) line = ZorUtf8FromWide(kDisp_DStockChartXEvents.members[row].name);
    line += '(';
    for (UINT i = params ? params->cArgs : 0; i > 0; --i) {
      line += Text(params->rgvarg[i - 1]);
      if (i > 1) line += ", ";
    }
    line += ')';
    m_lines.push_back(line);
    if (onEvent) onEvent(line);
    return S_OK;
  }

 private:
  static std::string Text(const VARIANT& v) {
    switch (v.vt) {
      case VT_BSTR: return ZorUtf8FromBstr(v.bstrVal);
      case VT_I4: return std::to_string(v.lVal);
      case VT_I2: return std::to_string(v.iVal);
      case VT_R8: {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.dblVal);
        return std::string(buffer, ec == std::errc() ? end : buffer);
      }
      default: return "?";
    }
  }

  IUnknown* m_control;
  DWORD m_cookie = 0;
  std::vector<std::string> m_lines;
};

}  // namespace zortest
