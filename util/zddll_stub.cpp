#include "zddll.h"
// placeholder: logging lands with the logger
void zd_msg(int, const char*) {}
void zd_sev_msg(int, const char*, ...) {}
