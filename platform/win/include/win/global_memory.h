// Movable global memory blocks in the Win32 shape, as the clipboard and the
// data objects of drag and drop carry them: GlobalAlloc hands a handle,
// GlobalLock the block's bytes (zeroed with GMEM_ZEROINIT), GlobalSize its
// size. A block belongs to whoever holds its handle; any thread.
#pragma once
#include <cstddef>

#include "win/resource.h"  // HGLOBAL

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

extern "C" {
// Null when out of memory.
ZOR_PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Null for a handle that is no live block.
ZOR_PLATFORM_API void* GlobalLock(HGLOBAL block);
ZOR_PLATFORM_API BOOL GlobalUnlock(HGLOBAL block);
ZOR_PLATFORM_API size_t GlobalSize(HGLOBAL block);
// Null when freed; the handle itself when it is no live block.
ZOR_PLATFORM_API HGLOBAL GlobalFree(HGLOBAL block);
}
