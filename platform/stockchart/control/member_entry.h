// The first line of every _DStockChartX member of CStockChartX: the call is
// logged, and a failure a test set for it is answered instead.
#pragma once

#define SCX_ENTER(member, ...)                                                        \
  do {                                                                                \
    if (const HRESULT entered_ = m_log.Enter(member, {__VA_ARGS__}); FAILED(entered_)) \
      return entered_;                                                                \
  } while (0)

#define SCX_OUT(pointer) \
  do {                   \
    if (!(pointer)) return E_POINTER; \
  } while (0)

inline VARIANT_BOOL ScxBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }
