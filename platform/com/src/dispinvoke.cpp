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

// The arguments as the method takes them. A by-reference argument is a
// VT_BYREF view of where its value lives: the caller's own value when it
// passed one of exactly that type by reference (a record always is one),
// else a value kept here, converted from what the caller passed (an [out]
// interface starts null) and, once the call succeeded, moved into the
// caller's VARIANT when the caller passed one by reference. A value passed
// by value is the method's to change, and goes no further.
struct Arguments {
  VARIANT v[kZorDispMaxParams];
  VARIANT kept[kZorDispMaxParams];
  VARIANT* back[kZorDispMaxParams] = {};  // the caller's VARIANT a kept value goes back to
  Arguments() {
    for (int i = 0; i < kZorDispMaxParams; ++i) VariantInit(&v[i]), VariantInit(&kept[i]);
  }
  ~Arguments() {
    for (int i = 0; i < kZorDispMaxParams; ++i) VariantClear(&v[i]), VariantClear(&kept[i]);
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  HRESULT Take(int i, VARTYPE type, VARIANT& given) {
    if (!(type & VT_BYREF)) return VariantChangeType(&v[i], &given, 0, type);
    const VARTYPE base = type & ~VT_BYREF;
    if (given.vt == type) {
      if (!given.byref) return E_INVALIDARG;
      v[i] = given;  // a view: VT_BYREF owns nothing (a record's description comes along)
      return S_OK;
    }
    if (base == VT_RECORD) return DISP_E_TYPEMISMATCH;  // only the caller's own record can be filled
    VARIANT* source = &given;
    if (given.vt == (VT_BYREF | VT_VARIANT)) {
      if (!given.pvarVal) return E_INVALIDARG;
      source = given.pvarVal;
      back[i] = given.pvarVal;
    } else if (given.vt & VT_BYREF) {
      return DISP_E_TYPEMISMATCH;  // a place of another type cannot take this value
    }
    if (base == VT_UNKNOWN || base == VT_DISPATCH) {
      kept[i].vt = base;  // [out]: what the caller held is not handed in
      kept[i].punkVal = nullptr;
    } else {
      HRESULT hr = VariantChangeType(&kept[i], source, 0, base);
      if (FAILED(hr)) return hr;
    }
    v[i].vt = type;
    v[i].byref = &kept[i].llVal;
    return S_OK;
  }

  void GiveBack(int count) {
    for (int i = 0; i < count; ++i)
      if (back[i]) {
        VariantClear(back[i]);
        *back[i] = kept[i];
        VariantInit(&kept[i]);
      }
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

  Arguments args;
  for (int i = 0; i < m->paramCount; ++i) {
    UINT at = params->cArgs - 1 - static_cast<UINT>(i);
    hr = args.Take(i, m->params[i], params->rgvarg[at]);
    if (FAILED(hr)) {
      if (argErr) *argErr = at;
      return hr == DISP_E_OVERFLOW || hr == E_INVALIDARG ? hr : DISP_E_TYPEMISMATCH;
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
  args.GiveBack(m->paramCount);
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
