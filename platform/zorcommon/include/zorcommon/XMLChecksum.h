// Checksums of cached documents that the permission server compares with its
// own copies. Any thread.
#pragma once
#include <cstddef>
#include <cstdint>

#include "win/wintypes.h"

// The CRC-32 (IEEE 802.3) of the bytes.
ZOR_PLATFORM_API uint32_t CalcChecksum(const void* bytes, size_t length);
// The checksum of a cached XML file: the eight hexadecimal digits after its
// "<Checksum>" element when it has one (the value stamped when the document
// was written), else the CRC-32 of its bytes; 0 for a missing, unreadable or
// empty file.
ZOR_PLATFORM_API uint32_t GetXMLFileChecksum(const char* path);
