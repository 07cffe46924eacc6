// The interface and class id of the sink test module (libzorsinkmod): an
// owner, made by class id, whose order-event sink stays in the module's code
// after a delivery's last hold on it has gone back.
#pragma once
#include "com/oleauto.h"

struct IZorTestSinkOwner : IUnknown {
  // Advises the owner's sink on source. The first delivery's Release on the
  // thread that delivered it hands the sink back as every sink's does, then
  // sets handedBack and keeps that thread in the module's code until leave
  // is set (at most ten seconds).
  virtual HRESULT Advise(IUnknown* source, HANDLE handedBack, HANDLE leave) = 0;
};
ZOR_DEFINE_IID(IZorTestSinkOwner, "2B9E4C61-7A3D-4E15-8C02-5D6F1A9B3E01");
ZOR_DEFINE_GUID(CLSID_ZorTestSinkOwner, "2B9E4C61-7A3D-4E15-8C02-5D6F1A9B3E02");
