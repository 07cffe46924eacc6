// A second host process for the instance guard: activates the session
// manager from the registry it inherits, logs in (silently) the user and
// password of its command line, prints "logged in" or "refused", and stays
// until its standard input ends.
#include <cstdio>
#include <string>

#include "com/atlcom.h"
#include "idl/zorcom.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zorcom_login_helper USER PASSWORD\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  int status = 0;
  {
    CComPtr<IZorComMgr> mgr;
    if (FAILED(mgr.CoCreateInstance(CLSID_ZorComMgr))) {
      std::printf("no session manager\n");
      status = 1;
    } else {
      mgr->put_SilentMode(VARIANT_TRUE);
      VARIANT_BOOL result = VARIANT_FALSE;
      mgr->DoLogin(25, CComBSTR(argv[1]), CComBSTR(argv[2]), CComBSTR("helper"), &result);
      std::printf("%s\n", result == VARIANT_TRUE ? "logged in" : "refused");
      std::fflush(stdout);
      char line[64];
      while (std::fgets(line, sizeof line, stdin)) {
      }
    }
  }
  CoUninitialize();
  return status;
}
