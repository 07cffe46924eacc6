// The outcome of a chart operation: S_OK, or a failing HRESULT with the text
// the control hands its caller as error information.
#pragma once
#include <string>
#include <utility>

#include "win/wintypes.h"

namespace stockchart {

struct Status {
  HRESULT hr = S_OK;
  std::string text;

  bool Ok() const { return SUCCEEDED(hr); }
  static Status Fine() { return {}; }
  static Status Bad(std::string why, HRESULT code = E_INVALIDARG) { return {code, std::move(why)}; }
};

}  // namespace stockchart
