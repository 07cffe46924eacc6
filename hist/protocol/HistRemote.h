// KqREMOTE: the request and reply record each data object keeps (296
// bytes, never on the wire). Written by SendRequest under the object lock,
// read and updated by the protocol on the worker thread under that lock.
#pragma once
#include <cstdint>

constexpr int32_t kRemoteValidMarker = -254;

#pragma pack(push, 1)
struct KqREMOTE {
  int32_t size = sizeof(KqREMOTE);
  int32_t marker = 0;  // kRemoteValidMarker when valid
  int32_t reserved0 = 0;
  int32_t serverError = 0;    // reply tag 571
  int32_t payloadLength = 0;  // reply tag 95
  int32_t window = 0;         // low 32 bits of the requesting thread's window
  int32_t reserved1[2] = {};
  int32_t reserved2[2] = {};
  char userName[16] = {};
  char password[108] = {};  // left empty: the protocol takes the credentials from the manager
  int32_t symbolPointer = 0;
  char symbol[24] = {};  // replaced by reply tag 55
  int32_t kind = 0;      // reply tag 562
  int32_t start = 0;
  int32_t stop = 0;
  int32_t periodOrFilter = 0;
  int32_t maxRecords = 0;
  int32_t constant5 = 5;
  int32_t reserved3[20] = {};
};
#pragma pack(pop)
static_assert(sizeof(KqREMOTE) == 296);
