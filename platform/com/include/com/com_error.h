// _com_error: the exception that interface wrappers raise when a call returns
// a failing HRESULT. Header-only so that every module carries its own copy;
// copyable, and cheap until ErrorMessage() is asked for.
#pragma once
#include <cstdio>
#include <string>

#include "win/wintypes.h"

class _com_error {
 public:
  explicit _com_error(HRESULT hr) noexcept : m_hr(hr) {}

  HRESULT Error() const noexcept { return m_hr; }

  // A short description of the code; built on first use, owned by the object.
  const char* ErrorMessage() const {
    if (m_message.empty()) m_message = DescribeHResult(m_hr);
    return m_message.c_str();
  }

  static std::string DescribeHResult(HRESULT hr) {
    switch (hr) {
      case S_OK: return "No error";
      case S_FALSE: return "False";
      case E_NOTIMPL: return "Not implemented";
      case E_NOINTERFACE: return "No such interface supported";
      case E_POINTER: return "Invalid pointer";
      case E_ABORT: return "Operation aborted";
      case E_FAIL: return "Unspecified error";
      case E_UNEXPECTED: return "Catastrophic failure";
      case E_ACCESSDENIED: return "Access is denied";
      case E_HANDLE: return "Invalid handle";
      case E_OUTOFMEMORY: return "Out of memory";
      case E_INVALIDARG: return "One or more arguments are invalid";
      default: break;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<uint32_t>(hr));
    return text;
  }

 private:
  HRESULT m_hr;
  mutable std::string m_message;
};

[[noreturn]] inline void _com_issue_error(HRESULT hr) { throw _com_error(hr); }

namespace _com_util {
// The error-raising wrapper: passes a succeeding HRESULT through, raises
// _com_error for a failing one.
inline HRESULT CheckError(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
  return hr;
}
}  // namespace _com_util
