// zorhost's session, in a library of its own: loading the components'
// libraries reads and writes the settings, so the program loads this one only
// once its arguments are good (and the registry folder is chosen). One call
// per process, on the main thread.
#pragma once
#include "HostOptions.h"

enum HostExitCode { kDone = 0, kSetUpFailed = 1, kBadArguments = 2, kLoginFailed = 3, kShutDownByServer = 4 };

// Asks for the login the options leave out, installs the settings, runs the
// session and answers the program's exit code.
extern "C" __attribute__((visibility("default"))) int zorhost_run(const HostOptions* options);
