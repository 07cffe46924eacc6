// Log-line helpers of the timer queue and the client connection: the log
// texts print addresses and handles with "%x", so they are cut to 32 bits.
#pragma once
#include <cstdint>

inline unsigned LogHex(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }
