// Tests run against both builds of the library; suite names carry the build
// so the two programs' cases stay apart in CTest.
#pragma once
#include "ZORMessage.h"

#define ZT_CAT2(a, b) a##b
#define ZT_CAT(a, b) ZT_CAT2(a, b)
#if ZORMSG_ORDER_MODULE
#define ZSUITE(name) ZT_CAT(name, Order)
#else
#define ZSUITE(name) ZT_CAT(name, Session)
#endif

inline constexpr bool kOrderBuild = ZORMSG_ORDER_MODULE != 0;
