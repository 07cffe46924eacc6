// Decoding of a reply's payload (12-byte head, then a zlib stream of text
// lines, newest first) into a data object's records, oldest at position 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "HistRecords.h"
#include "idl/zorhist.h"

// errNoError, or errClientSideDecompress / errClientSideParsing /
// errClientSideMemoryAlloc; the records read before a failure are kept.
template <class Record>
enumHistErrorType DecodeHistPayload(const uint8_t* payload, size_t length, std::vector<Record>& out);
