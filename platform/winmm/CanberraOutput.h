// The default sound output: libcanberra plays each file on its own thread.
// Without a sound server (or a sound device) the first failure is logged
// once and every later request is only recorded in the log, never an error
// to the caller. Called under sndPlaySound's lock.
#pragma once
#include "winmm/sound_output.h"

struct ca_context;

class CanberraOutput final : public ZorSoundOutput {
 public:
  ~CanberraOutput() override;
  bool Play(const std::string& path) override;
  void Stop() override;

 private:
  bool Open();
  void GoQuiet(const char* what, int error);

  ca_context* m_context = nullptr;
  bool m_quiet = false;  // no output to be had: requests are recorded only
};
