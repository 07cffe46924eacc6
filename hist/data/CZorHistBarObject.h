// CZorHistBarObject<T, I, Bar, clsid>: the getters that minute and day bars
// share (prices, volumes and tick counts of the bar under the cursor).
#pragma once
#include "CZorHistObject.h"

// Serves the price, volume and tick getters of both bar kinds from one set of code. Each getter
// passes its out pointer and a small function that picks one field to Read, inherited from
// CZorHistObject. Bar must therefore have fields with these names, as Kq_MINBAR and Kq_DAYBAR do.
template <class T, class I, class Bar, const CLSID* pclsid>
class CZorHistBarObject : public CZorHistObject<T, I, Bar, pclsid> {
 public:
  // The base depends on template parameters, so Read is found only through this->. The field is
  // returned by value, because a reference cannot bind to a member of a packed record.
  HRESULT get_Open(double* price) override {
    return this->Read(price, [](const Bar& b) { return b.open; });
  }
  HRESULT get_High(double* price) override {
    return this->Read(price, [](const Bar& b) { return b.high; });
  }
  HRESULT get_Low(double* price) override {
    return this->Read(price, [](const Bar& b) { return b.low; });
  }
  HRESULT get_Close(double* price) override {
    return this->Read(price, [](const Bar& b) { return b.close; });
  }
  HRESULT get_TotalVolume(LONG* volume) override {
    return this->Read(volume, [](const Bar& b) { return b.totalVolume; });
  }
  HRESULT get_UpVolume(LONG* volume) override {
    return this->Read(volume, [](const Bar& b) { return b.upVolume; });
  }
  HRESULT get_DownVolume(LONG* volume) override {
    return this->Read(volume, [](const Bar& b) { return b.downVolume; });
  }
  // The field is uint16_t in a minute bar and uint32_t in a day bar.
  HRESULT get_TotalTicks(LONG* ticks) override {
    return this->Read(ticks, [](const Bar& b) { return b.totalTicks; });
  }
  HRESULT get_UpTicks(LONG* ticks) override {
    return this->Read(ticks, [](const Bar& b) { return b.upTicks; });
  }
  HRESULT get_DownTicks(LONG* ticks) override {
    return this->Read(ticks, [](const Bar& b) { return b.downTicks; });
  }
};
