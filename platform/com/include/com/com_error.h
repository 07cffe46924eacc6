// _com_error: the exception that interface wrappers raise when a call returns
// a failing HRESULT, with the error information the failing object left (its
// description) when it gave any. Header-only so that every module carries
// its own copy; copyable, and cheap until ErrorMessage() is asked for.
#pragma once
#include <cstdio>
#include <string>
#include <utility>

#include "com/bstr.h"
#include "com/errorinfo.h"

class _com_error {
 public:
  explicit _com_error(HRESULT hr) noexcept : m_hr(hr) {}
  // Takes over the reference to info (may be null).
  _com_error(HRESULT hr, IErrorInfo* info) noexcept : m_hr(hr), m_info(info) {}
  _com_error(const _com_error& other) noexcept : m_hr(other.m_hr), m_info(other.m_info), m_message(other.m_message) {
    if (m_info) m_info->AddRef();
  }
  _com_error& operator=(const _com_error& other) noexcept {
    _com_error copy(other);
    std::swap(m_hr, copy.m_hr);
    std::swap(m_info, copy.m_info);
    std::swap(m_message, copy.m_message);
    return *this;
  }
  ~_com_error() {
    if (m_info) m_info->Release();
  }

  HRESULT Error() const noexcept { return m_hr; }
  IErrorInfo* ErrorInfo() const noexcept { return m_info; }

  // The failing object's description (UTF-8); empty when it left none.
  std::string Description() const {
    if (!m_info) return {};
    BSTR text = nullptr;
    if (FAILED(m_info->GetDescription(&text))) return {};
    std::string out = ZorUtf8FromBstr(text);
    SysFreeString(text);
    return out;
  }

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
      case static_cast<HRESULT>(0x80030105u): return "Saved by a newer version of the object";  // STG_E_OLDDLL
      default: break;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<uint32_t>(hr));
    return text;
  }

 private:
  HRESULT m_hr;
  IErrorInfo* m_info = nullptr;
  mutable std::string m_message;
};

[[noreturn]] inline void _com_issue_error(HRESULT hr) { throw _com_error(hr); }

// Raises the error of a failing call of interface iid on obj, with the
// thread's error information when obj says that interface leaves it.
[[noreturn]] inline void _com_issue_errorex(HRESULT hr, IUnknown* obj, REFIID iid) {
  IErrorInfo* info = nullptr;
  ISupportErrorInfo* support = nullptr;
  if (obj && SUCCEEDED(obj->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)))) {
    if (support->InterfaceSupportsErrorInfo(iid) == S_OK && GetErrorInfo(0, &info) != S_OK) info = nullptr;
    support->Release();
  }
  throw _com_error(hr, info);
}

namespace _com_util {
// The error-raising wrapper: passes a succeeding HRESULT through, raises
// _com_error for a failing one.
inline HRESULT CheckError(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
  return hr;
}
}  // namespace _com_util
