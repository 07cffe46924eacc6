// The session manager's own calls on its settings objects - hot keys,
// sounds - on the login, message and connection paths (its own
// preferences object, alert log and group collection it calls directly). The
// settings objects serve them besides their public interfaces; an object
// that does not serve one is skipped. Called on whatever thread those paths
// run.
#pragma once
#include "com/oleauto.h"
#include "idl/zorcom_settings.h"

struct IZorHotKeysSession : IUnknown {
  virtual HRESULT Serialize(BOOL load, VARIANT_BOOL* done) = 0;
};
ZOR_DEFINE_IID(IZorHotKeysSession, "A405D37D-9C97-4501-AA09-B9305FCAB614");

struct IZorSoundsSession : IUnknown {
  virtual HRESULT Serialize(BOOL load) = 0;
};
ZOR_DEFINE_IID(IZorSoundsSession, "3F6C0E8D-61E7-4EA5-873B-454AD99679E9");
