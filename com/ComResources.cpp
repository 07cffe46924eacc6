#include "ComResources.h"

#include <cstddef>

// Written by tools/zorart.
extern const unsigned char kSplashPng[];
extern const size_t kSplashPngSize;
extern const unsigned char kIconPng[];
extern const size_t kIconPngSize;
extern const unsigned char kLoginBannerPng[];
extern const size_t kLoginBannerPngSize;

namespace {

// The bytes are the module's own: withdrawn before the module is unmapped.
struct Registration {
  const HMODULE module = ZorModuleOf(reinterpret_cast<const void*>(&AfxGetResourceHandle));
  Registration() {
    ZorAddResource(module, kPictureResourceType, MAKEINTRESOURCE(IDB_SPLASH), kSplashPng, kSplashPngSize);
    ZorAddResource(module, RT_BITMAP, MAKEINTRESOURCE(IDB_LOGIN_BANNER), kLoginBannerPng, kLoginBannerPngSize);
    ZorAddResource(module, RT_ICON, MAKEINTRESOURCE(IDI_ZORCOMMON_ICON), kIconPng, kIconPngSize);
  }
  ~Registration() { ZorRemoveResources(module); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
};

}  // namespace

HINSTANCE AfxGetResourceHandle() {
  static Registration registration;
  return registration.module;
}
