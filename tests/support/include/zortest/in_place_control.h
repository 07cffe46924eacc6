// A control class linked into the test program, made in place in a window
// of the test as its container's DoVerb makes it, so that its C++ side can
// be reached; End deactivates and releases it and pumps what that posted.
// On the test's thread (the control's apartment).
#pragma once
#include "com/atlcom.h"
#include "ui/driver.h"

namespace zortest {

template <class Control>
class InPlaceControl {
 public:
  InPlaceControl() = default;
  InPlaceControl(const InPlaceControl&) = delete;
  InPlaceControl& operator=(const InPlaceControl&) = delete;
  ~InPlaceControl() { End(); }

  // S_OK or why the control was not made or not activated in `parent`.
  HRESULT Make(HWND parent, RECT rect) {
    HRESULT hr = CComObject<Control>::CreateInstance(&ctrl);
    if (FAILED(hr)) return hr;
    ctrl->AddRef();
    return ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, parent, &rect);
  }
  void End() {
    if (!ctrl) return;
    ctrl->InPlaceDeactivate();
    ctrl->Release();
    ctrl = nullptr;
    zorui::Pump();
  }

  CComObject<Control>* ctrl = nullptr;
};

}  // namespace zortest
