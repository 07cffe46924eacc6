// Where sndPlaySound sends its sounds: by default the desktop's sound
// library (libcanberra); tests put a recording output in its place. An
// output is called by one caller at a time (sndPlaySound's lock).
#pragma once
#include <memory>
#include <string>

#include "win/wintypes.h"

class ZorSoundOutput {
 public:
  virtual ~ZorSoundOutput() = default;
  // Starts the wave file, cutting off the one playing; returns at once.
  // False when the output refuses the sound.
  virtual bool Play(const std::string& path) = 0;
  // Stops the sound playing, if any.
  virtual void Stop() = 0;
};

// Replaces the output (null: the default one again) and answers the one it
// replaced (null when that was the default).
ZOR_PLATFORM_API std::shared_ptr<ZorSoundOutput> ZorSetSoundOutput(std::shared_ptr<ZorSoundOutput> output);
// True when the file starts as a RIFF/WAVE file and can be read.
ZOR_PLATFORM_API bool ZorIsWaveFile(const char* path);
