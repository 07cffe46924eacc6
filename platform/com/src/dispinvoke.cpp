// Invoke and GetIDsOfNames served from a dispatch-interface description.
#include "com/dispinvoke.h"

#include <cstring>

#include "com/errorinfo.h"

namespace {
// The row Invoke's flags ask for: a put, or a method or property get.
const ZorDispMember* FindMember(const ZorDispInterface& d, DISPID dispid, WORD flags) {
  WORD kinds = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)
                   ? DISPATCH_PROPERTYPUT
                   : flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  int at = ZorDispIndex(d, dispid, kinds);
  return at < 0 ? nullptr : &d.members[at];
}

// A put takes its value as the one named argument DISPID_PROPERTYPUT; the
// descriptions carry no parameter names, so nothing else may be named.
HRESULT CheckNamedArgs(const ZorDispMember& m, const DISPPARAMS& p) {
  if (m.kind != DISPATCH_PROPERTYPUT) return p.cNamedArgs ? DISP_E_NONAMEDARGS : S_OK;
  if (p.cNamedArgs == 0 || !p.rgdispidNamedArgs || p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
    return DISP_E_PARAMNOTFOUND;
  return p.cNamedArgs == 1 ? S_OK : DISP_E_NONAMEDARGS;
}

// A failing method's result, with what its error information says.
HRESULT Exception(HRESULT hr, EXCEPINFO* info) {
  if (!info) return DISP_E_EXCEPTION;
  std::memset(info, 0, sizeof *info);
  info->scode = hr;
  IErrorInfo* error = nullptr;
  if (GetErrorInfo(0, &error) == S_OK && error) {
    error->GetSource(&info->bstrSource);
    error->GetDescription(&info->bstrDescription);
    error->GetHelpFile(&info->bstrHelpFile);
    error->GetHelpContext(&info->dwHelpContext);
    error->Release();
  }
  return DISP_E_EXCEPTION;
}

struct Converted {
  VARIANT v[kZorDispMaxParams];
  Converted() {
    for (VARIANT& a : v) VariantInit(&a);
  }
  ~Converted() {
    for (VARIANT& a : v) VariantClear(&a);
  }
};
}  // namespace

HRESULT ZorDispInvoke(const ZorDispInterface* desc, void* self, DISPID dispid, REFIID riid, WORD flags,
                      DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  const ZorDispMember* m = desc ? FindMember(*desc, dispid, flags) : nullptr;
  if (!m || !m->call) return DISP_E_MEMBERNOTFOUND;
  if (!params || (params->cArgs && !params->rgvarg)) return E_INVALIDARG;
  HRESULT hr = CheckNamedArgs(*m, *params);
  if (FAILED(hr)) return hr;
  if (params->cArgs != static_cast<UINT>(m->paramCount)) return DISP_E_BADPARAMCOUNT;

  Converted args;
  for (int i = 0; i < m->paramCount; ++i) {
    UINT at = params->cArgs - 1 - static_cast<UINT>(i);
    hr = VariantChangeType(&args.v[i], &params->rgvarg[at], 0, m->params[i]);
    if (FAILED(hr)) {
      if (argErr) *argErr = at;
      return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
    }
  }

  VARIANT out;
  VariantInit(&out);
  constexpr UINT kNoneRefused = ~0U;
  UINT refused = kNoneRefused;
  // What the thread's error object holds after a failure is then this call's.
  SetErrorInfo(0, nullptr);
  hr = m->call(self, args.v, &out, &refused);
  if (refused != kNoneRefused) {
    if (argErr) *argErr = params->cArgs - 1 - refused;
    return hr;
  }
  if (FAILED(hr)) return Exception(hr, excepInfo);
  if (result)
    *result = out;
  else
    VariantClear(&out);
  return S_OK;
}

HRESULT ZorDispGetIDsOfNames(const ZorDispInterface* desc, REFIID riid, LPOLESTR* names, UINT cNames, DISPID* dispids) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!names || !dispids || cNames == 0) return E_INVALIDARG;
  for (UINT i = 0; i < cNames; ++i) dispids[i] = DISPID_UNKNOWN;
  if (desc && names[0])
    for (size_t i = 0; i < desc->count; ++i)
      if (desc->members[i].call && zor::disp::SameName(desc->members[i].name, names[0])) {
        dispids[0] = desc->members[i].dispid;
        break;
      }
  for (UINT i = 0; i < cNames; ++i)
    if (dispids[i] == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;
  return S_OK;
}
