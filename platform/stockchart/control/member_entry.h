// The first line of every _DStockChartX member of CStockChartX: the call is
// logged, and a failure a test set for it is answered instead; and the
// bodies most members share. For the member files of CStockChartX only.
#pragma once
#include <string>

#include "CStockChartX.h"

// Gives the members one shared order of work: log the call, stop there if the log answers a
// failure, check the pointers, act, then call Changed(). The templates take the real work as a
// lambda, so a member can shrink to its name, its logged arguments and that lambda. A macro call
// with no arguments after the name logs an empty list.
#define SCX_ENTER(member, ...)                                                        \
  do {                                                                                \
    if (const HRESULT entered_ = m_log.Enter(member, {__VA_ARGS__}); FAILED(entered_)) \
      return entered_;                                                                \
  } while (0)

// Placed after the log entry, so a call with a null pointer is logged too.
#define SCX_OUT(pointer) \
  do {                   \
    if (!(pointer)) return E_POINTER; \
  } while (0)

// VARIANT_TRUE is -1, so a bool converted directly would give 1 and fail a comparison with it.
inline VARIANT_BOOL ScxBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

inline stockchart::Status ScxNoSeries(BSTR name) {
  return stockchart::Status::Bad("No series named " + ZorUtf8FromBstr(name));
}

template <class T, class Value>
HRESULT CStockChartX::Read(const char* member, std::initializer_list<stockchart::LogArg> args, T* out, Value value) {
  if (const HRESULT entered = m_log.Enter(member, args); FAILED(entered)) return entered;
  SCX_OUT(out);
  *out = static_cast<T>(value());
  return S_OK;
}

template <class Change>
HRESULT CStockChartX::Write(const char* member, std::initializer_list<stockchart::LogArg> args, Change change) {
  if (const HRESULT entered = m_log.Enter(member, args); FAILED(entered)) return entered;
  change();
  Changed();
  return S_OK;
}

// For changes that can refuse: a bad status goes out through Answer and skips Changed().
template <class Change>
HRESULT CStockChartX::Checked(const char* member, std::initializer_list<stockchart::LogArg> args, Change change) {
  if (const HRESULT entered = m_log.Enter(member, args); FAILED(entered)) return entered;
  const stockchart::Status status = change();
  if (!status.Ok()) return Answer(status);
  Changed();
  return status.hr;
}

// On an unknown name *out stays unwritten and value is not run.
template <class T, class Value>
HRESULT CStockChartX::ReadSeries(const char* member, BSTR name, T* out, Value value) {
  if (const HRESULT entered = m_log.Enter(member, {name}); FAILED(entered)) return entered;
  SCX_OUT(out);
  const stockchart::Series* s = m_model.FindSeries(ZorUtf8FromBstr(name));
  if (!s) return Answer(ScxNoSeries(name));
  *out = static_cast<T>(value(*s));
  return S_OK;
}

// Only args is logged, so the caller repeats the name in it.
template <class Change>
HRESULT CStockChartX::ChangeSeries(const char* member, BSTR name, std::initializer_list<stockchart::LogArg> args,
                                   Change change) {
  if (const HRESULT entered = m_log.Enter(member, args); FAILED(entered)) return entered;
  stockchart::Series* s = m_model.FindSeries(ZorUtf8FromBstr(name));
  if (!s) return Answer(ScxNoSeries(name));
  change(*s);
  Changed();
  return S_OK;
}

// Also at the range's end already: the chart then asks for earlier records.
template <class Move>
HRESULT CStockChartX::MoveRange(const char* member, LONG records, DISPID event, Move move) {
  if (const HRESULT entered = m_log.Enter(member, {records}); FAILED(entered)) return entered;
  move(m_model.Range());
  Changed();
  // Fired after the move, so a sink that reads the range gets the new one.
  m_events.Fire(event, {});
  return S_OK;
}
