// One whole line at a time on stdout, flushed at once, so that the lines of
// events (host thread) and of message boxes (any thread) never mix and reach
// a pipe as they happen. Any thread.
#pragma once
#include <string>

void PrintLine(const std::string& line);
