// Resizing a SAFEARRAY to a size whose byte count does not fit.
#include <gtest/gtest.h>

#include "com/oleauto.h"

TEST(SafeArrayRedim, SizeThatWrapsIsRefusedAndLeavesTheArrayAsItWas) {
  // 2^32 elements in the first two dimensions, none in the last: no data yet.
  SAFEARRAYBOUND bounds[3] = {{0x10000, 0}, {0x10000, 0}, {0, 0}};
  SAFEARRAY* sa = SafeArrayCreate(VT_I4, 3, bounds);
  ASSERT_NE(sa, nullptr);
  // 2^32 * 2^31 elements of 4 bytes is 2^65 bytes, 0 once wrapped.
  SAFEARRAYBOUND huge{0x80000000u, 0};
  EXPECT_EQ(SafeArrayRedim(sa, &huge), E_OUTOFMEMORY);
  LONG ub = 0;
  ASSERT_EQ(SafeArrayGetUBound(sa, 3, &ub), S_OK);
  EXPECT_EQ(ub, -1);
  LONG index[3] = {0, 0, 0};
  int32_t value = 7;
  EXPECT_EQ(SafeArrayPutElement(sa, index, &value), DISP_E_BADINDEX);
  SafeArrayDestroy(sa);
}
