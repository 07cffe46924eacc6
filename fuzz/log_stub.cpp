// The fuzzers log nowhere.
#include "zddll.h"

void zd_msg(int, const char*) {}
void zd_sev_msg(int, const char*, ...) {}
