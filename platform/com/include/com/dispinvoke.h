// IDispatch served from a dispatch-interface description (com/dispdesc.h),
// as OLE serves a dual interface from its type library: GetIDsOfNames by
// name, Invoke by dispatch id with DISPPARAMS (arguments last first, the
// value of a put named DISPID_PROPERTYPUT), each argument coerced to the
// declared type by VariantChangeType, the retval in *result, and a failing
// method's result as DISP_E_EXCEPTION with EXCEPINFO filled from the error
// information it left. Stateless; called on the caller's thread.
#pragma once
#include "com/dispdesc.h"

extern "C" {
// self is the described interface of the object. argErr (may be null) gets
// the index in params->rgvarg of an argument that did not convert.
ZOR_PLATFORM_API HRESULT ZorDispInvoke(const ZorDispInterface* desc, void* self, DISPID dispid, REFIID riid,
                                       WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                       UINT* argErr);
// names[0] is a member's name, the rest its parameters' names (none of which
// the descriptions carry): each unknown name gets DISPID_UNKNOWN.
ZOR_PLATFORM_API HRESULT ZorDispGetIDsOfNames(const ZorDispInterface* desc, REFIID riid, LPOLESTR* names,
                                              UINT cNames, DISPID* dispids);
}
