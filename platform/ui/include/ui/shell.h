// Opening an address with the desktop's handler, and starting a program
// from an argument list, in the Win32 shape and without a shell: the
// address or each argument reaches the program as one argument, whatever it
// holds. The started program is not waited for (a thread of the layer reaps
// it). Answers as Win32's: a value above 32 on success, else the error code
// below. Any thread.
#pragma once
#include <string>
#include <vector>

#include "win/wintypes.h"

constexpr UINT SE_ERR_FNF = 2;
constexpr UINT SE_ERR_PNF = 3;
constexpr UINT SE_ERR_ACCESSDENIED = 5;
constexpr UINT SE_ERR_OOM = 8;
constexpr UINT SE_ERR_NOASSOC = 31;
constexpr UINT HINSTANCE_ERROR = 32;

// The "open" verb (or none) on `file`: runs "xdg-open <file>", found on
// PATH. SE_ERR_NOASSOC when there is no xdg-open or for another verb.
// `parameters`, `directory` and `show` are not used by xdg-open.
ZOR_PLATFORM_API HINSTANCE ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                                        const char* directory, int show);
// Starts argv[0] (a name is looked up on PATH) with the arguments argv;
// SE_ERR_FNF when it cannot be found, SE_ERR_ACCESSDENIED when it may not be
// run, SE_ERR_OOM without resources, 0 for an empty list.
ZOR_PLATFORM_API UINT ZorExecArgv(const std::vector<std::string>& argv, int show);
