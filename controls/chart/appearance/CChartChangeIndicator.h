// CChartChangeIndicator<T>: one appearance value of a chart template, with
// the value its last SetVal replaced. A plain value inside its template;
// the chart's UI thread.
#pragma once
#include "win/wintypes.h"

template <class T>
struct CTraits {
  static T InitVal() { return 0; }
};

template <class T, class Traits = CTraits<T>>
class CChartChangeIndicator {
 public:
  CChartChangeIndicator() : m_val(Traits::InitVal()), m_prevVal(Traits::InitVal()) {}

  void Init(T value) { m_val = m_prevVal = value; }
  void SetVal(T value) {
    m_prevVal = m_val;
    m_val = value;
  }
  T GetVal() const { return m_val; }

 private:
  T m_val;
  T m_prevVal;
};

// Colours (COLORREF values), on/off flags (1 or 0) and numbers.
using CChartColourValue = CChartChangeIndicator<ULONG>;
using CChartFlagValue = CChartChangeIndicator<int>;
using CChartNumberValue = CChartChangeIndicator<LONG>;
