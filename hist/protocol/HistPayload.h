// The payload of a history reply: a 12-byte head (total length, reserved,
// record count; little-endian) and a zlib stream of text records, newest
// first, one per '\n'-ended line with '|' between fields. Decoding gives the
// records oldest first. Pure; any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "HistRecords.h"
#include "idl/zorhist.h"

constexpr size_t kHistPayloadHead = 12;
// The largest record count a payload head may announce.
constexpr uint32_t kHistMaxRecords = 8'000'000;

// Decodes up to the announced count of records. A line that does not parse,
// or a stream that breaks off, ends the records: those read so far are kept
// (the newest of the set, in their places) and the result is errNoError.
// A payload that holds no records (a count of 0, or a whole stream without
// a line) is an empty answer: errNoError with no records. Failures: a
// payload shorter than its head or announcing more than kHistMaxRecords
// (errClientSideParsing), a decompressor that cannot start
// (errClientSideDecompress), no memory (errClientSideMemoryAlloc), and a
// malformed payload of which not one record could be read
// (errClientSideParsing for a bad first line, errClientSideDecompress for a
// stream that is corrupt or breaks off).
// Instantiated for Kq_TICK, Kq_MINBAR and Kq_DAYBAR.
template <class Record>
enumHistErrorType DecodeHistPayload(const uint8_t* payload, size_t size, std::vector<Record>& records);

// One text line, which ends with its '\n', into a record: where the line
// ended (its '\n'), or null when it is malformed (out then unchanged).
// Nothing after the line's '\n' is read.
const char* ParseHistLine(const char* first, Kq_TICK& out);
const char* ParseHistLine(const char* first, Kq_MINBAR& out);
const char* ParseHistLine(const char* first, Kq_DAYBAR& out);
