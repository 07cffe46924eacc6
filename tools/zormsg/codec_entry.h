// The C entry of one build of the message library, as the zormsg tool calls
// it. Each call converts one line; the returned text belongs to the library
// and stays valid until the calling thread converts again.
#pragma once
#include <cstdint>

#include "win/wintypes.h"

enum ZorMsgDirection : int32_t { ZORMSG_TO_FIX = 1, ZORMSG_TO_NATIVE = 2 };

// 0 on success with *out/*outLength set; otherwise non-zero with *error set
// to a one-line reason.
ZOR_EXPORT int32_t zormsg_session_convert(const char* line, int32_t length, int32_t direction, const char** out,
                                          int32_t* outLength, const char** error);
ZOR_EXPORT int32_t zormsg_order_convert(const char* line, int32_t length, int32_t direction, const char** out,
                                        int32_t* outLength, const char** error);
