// The multimedia sound call, as the settings objects play order-event
// sounds: a wave file played asynchronously, cutting off the one playing.
// Any thread; the output (winmm/sound_output.h) is called under one lock.
#pragma once
#include "win/wintypes.h"

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;

// With a path and SND_ASYNC: TRUE once the sound is handed to the output,
// FALSE when the file is no readable RIFF/WAVE file or the output refuses
// it (no default sound is played instead). A null path stops what plays
// (TRUE). A synchronous request is not served (FALSE).
ZOR_PLATFORM_API BOOL sndPlaySound(const char* path, UINT flags);
