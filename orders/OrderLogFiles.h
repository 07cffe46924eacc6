// The order module's day files in the working directory: the path of one
// ("<dir>/<subdir>/[<user>-]<base><mmddyy>.<ext>", the user being the order
// client's), opening and closing it, and the second of the year the cancel
// throttle compares. Any thread.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Local time as day of the year * 86400 + seconds of the day.
int GetCurrentSecond();
// daysBack: the file of that many local days before today.
std::string GetLogFilePath(const char* base, int withUser, const char* ext, const char* subdir, int daysBack = 0);
// The same for the day of the wall clock's instant `unixMs`: a caller that
// names several files of one day (or checks a file and then opens it) reads
// the clock once, so that a midnight between them cannot part their days.
std::string GetLogFilePathAt(int64_t unixMs, const char* base, int withUser, const char* ext, const char* subdir,
                             int daysBack = 0);
// "a+" when append is nonzero, else "w"; null (and a warning) when it cannot.
FILE* OpenLog(const char* base, int append, int withUser, const char* ext, const char* subdir);
FILE* OpenLogFile(const std::string& path, int append);
void CloseLog(FILE* file);
