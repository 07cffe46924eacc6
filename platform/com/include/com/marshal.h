// IMarshal, reduced to what tells a free-threaded object apart: an object
// that aggregates the free-threaded marshaler answers IID_IMarshal with an
// unmarshal class of CLSID_InProcFreeMarshaler and is then called directly
// from every thread instead of through its apartment.
#pragma once
#include "com/unknwn.h"

struct IMarshal : IUnknown {
  virtual HRESULT GetUnmarshalClass(REFIID riid, void* pv, DWORD destContext, void* pvDestContext, DWORD mshlflags,
                                    CLSID* pCid) = 0;

 protected:
  ~IMarshal() = default;
};
ZOR_DEFINE_IID(IMarshal, "00000003-0000-0000-C000-000000000046");
ZOR_DEFINE_GUID(CLSID_InProcFreeMarshaler, "0000033A-0000-0000-C000-000000000046");

constexpr DWORD MSHCTX_INPROC = 3;
constexpr DWORD MSHLFLAGS_NORMAL = 0;

extern "C" {
// Creates a free-threaded marshaler aggregated into outer; *ppunkMarshal is
// its inner unknown, which outer's QueryInterface hands IID_IMarshal to and
// releases in its final release. The marshaler holds no reference on outer.
ZOR_PLATFORM_API HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** ppunkMarshal);
}

// True when punk aggregates the free-threaded marshaler.
ZOR_PLATFORM_API bool ZorIsFreeThreaded(IUnknown* punk);
