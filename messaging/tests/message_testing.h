// Helpers for the codec tests: reading fields back in their stored form, and
// parsing from an exact-size heap copy so any read past the text is caught by
// the address sanitizer.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "ZORMessage.h"

// "i:5", "d:1.5", "s:abc", "g:2" (instances), "u" (unset), "-" (absent).
inline std::string Stored(const ZORMessage& m, int32_t fid) {
  ZORField* f;
  if (!m.Lookup(fid, f)) return "-";
  std::string text;
  switch (f->GetType()) {
    case ZORField::ftInteger: f->Write(text); return "i:" + text;
    case ZORField::ftDouble: f->Write(text); return "d:" + text;
    case ZORField::ftString: f->Write(text); return "s:" + text;
    case ZORField::ftGroup: return "g:" + std::to_string(f->GetNumGroups());
    default: return "u";
  }
}

inline ZORMessage ParseExact(std::string_view text) {
  std::unique_ptr<char[]> exact(new char[text.size() ? text.size() : 1]);
  std::memcpy(exact.get(), text.data(), text.size());
  ZORMessage m;
  m.ParseMessage(exact.get(), static_cast<int32_t>(text.size()));
  return m;
}

inline ZORMessage* Instance(const ZORMessage& m, int32_t gfid, int32_t index) {
  ZORMessage* instance = nullptr;
  return m.GetGroup(gfid, index, instance) ? instance : nullptr;
}
