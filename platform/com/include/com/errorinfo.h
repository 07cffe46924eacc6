// Error information: the rich error (source, description, interface id) a
// failing method leaves for its caller on the calling thread. SetErrorInfo
// replaces the thread's object; GetErrorInfo hands it over and clears it.
#pragma once
#include "com/unknwn.h"

struct IErrorInfo : IUnknown {
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
  virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;

 protected:
  ~IErrorInfo() = default;
};
ZOR_DEFINE_IID(IErrorInfo, "1CF2B120-547D-101B-8E65-08002B2BD119");

struct ICreateErrorInfo : IUnknown {
  virtual HRESULT SetGUID(REFGUID guid) = 0;
  virtual HRESULT SetSource(LPOLESTR source) = 0;
  virtual HRESULT SetDescription(LPOLESTR description) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR helpFile) = 0;
  virtual HRESULT SetHelpContext(DWORD helpContext) = 0;

 protected:
  ~ICreateErrorInfo() = default;
};
ZOR_DEFINE_IID(ICreateErrorInfo, "22F03340-547A-101B-8E65-08002B2BD119");

struct ISupportErrorInfo : IUnknown {
  // S_OK when methods of riid leave error information, else S_FALSE.
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};
ZOR_DEFINE_IID(ISupportErrorInfo, "DF0B3D60-548F-101B-8E65-08002B2BD119");

extern "C" {
ZOR_PLATFORM_API HRESULT CreateErrorInfo(ICreateErrorInfo** out);
// reserved must be 0. A null info clears the thread's error object.
ZOR_PLATFORM_API HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// S_FALSE with a null *info when the thread has none.
ZOR_PLATFORM_API HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);
}

// Sets the thread's error object from a UTF-8 description, the source and the
// interface the failing call belongs to; answers hr so callers can return it.
ZOR_PLATFORM_API HRESULT ZorSetErrorInfo(const char* source, const char* description, REFIID iid, HRESULT hr);
