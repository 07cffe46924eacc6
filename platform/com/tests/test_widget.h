// The interfaces and class ids of the small test module (libzortestmod).
#pragma once
#include "com/oleauto.h"

struct IZorTestWidget : IUnknown {
  // Answers "echo: " followed by the text.
  virtual HRESULT Echo(BSTR text, BSTR* reply) = 0;
  // The number of widgets alive in the module.
  virtual HRESULT LiveCount(LONG* count) = 0;
};
ZOR_DEFINE_IID(IZorTestWidget, "6F0C7D10-54B1-4F2A-9E64-0D1F3A5C7B01");
ZOR_DEFINE_GUID(CLSID_ZorTestWidget, "6F0C7D10-54B1-4F2A-9E64-0D1F3A5C7B02");
ZOR_DEFINE_GUID(CLSID_ZorTestApartmentWidget, "6F0C7D10-54B1-4F2A-9E64-0D1F3A5C7B03");
