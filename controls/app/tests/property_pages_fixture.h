// The registered controls module with a control made by our container on
// stand-ins of the session's objects, for the tests of its property pages:
// the Properties verb and the control's caption bar.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "axhost/CAxHost.h"
#include "com/atlcom.h"
#include "idl/zorbalances.h"
#include "idl/zorchart.h"
#include "idl/zorfx.h"
#include "idl/zorqq.h"
#include "ui/driver.h"
#include "ui/olepropframe.h"
#include "zorcommon/CActiveXDocControl.h"
#include <zortest/control_module.h>

namespace {

class PropertyPages : public zortest::ControlModuleTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ControlModuleTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(StandIn(true));
  }
  HRESULT Properties() {
    CComQIPtr<IOleObject> object(host.GetControlUnknown());
    return object ? object->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, window.hwnd, nullptr) : E_NOINTERFACE;
  }
  template <class Dispatch = _DZorBalances>
  bool CaptionBar() {
    CComQIPtr<Dispatch> control(host.GetControlUnknown());
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_TRUE(control && control->get_CaptionBarVisible(&visible) == S_OK);
    return visible != VARIANT_FALSE;
  }
};

}  // namespace
