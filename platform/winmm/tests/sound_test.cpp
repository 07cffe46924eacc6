// The sound call: which requests reach the output, and the desktop output
// without a sound server.
#include <gtest/gtest.h>

#include <zortest/file_text.h>
#include <zortest/sound_recorder.h>
#include <zortest/temp_dir.h>

#include "winmm/mmsystem.h"

namespace {
using zortest::SoundRecorder;

// Runs each request against a recorder in place of the desktop output, so both the answer and what
// reached the output can be checked.
TEST(SoundCall, OnlyReadableWaveFilesPlayedAsynchronouslyReachTheOutput) {
  zortest::TempDir dir;
  SoundRecorder recorder;
  const std::string wave = dir / "ding.wav", text = dir / "notes.wav", shortFile = dir / "short.wav";
  SoundRecorder::WriteWave(wave);
  // Starts with RIFF and is long enough, but bytes 8 to 11 are "AVI " and not "WAVE", so only the
  // form check can refuse it.
  zortest::WriteFileText(text, "RIFF....AVI LIST and more bytes than enough");
  // At most 12 bytes, short of the 20 that ZorIsWaveFile must read.
  zortest::WriteFileText(shortFile, "RIFF\x04\x00\x00\x00WAVE");
  struct Case {
    const char* what;
    std::string path;
    UINT flags;
    BOOL played;
  } cases[] = {
      {"a wave file", wave, SND_ASYNC, TRUE},
      {"with no default", wave, SND_ASYNC | SND_NODEFAULT, TRUE},
      {"synchronously", wave, SND_SYNC, FALSE},
      {"a missing file", dir / "none.wav", SND_ASYNC, FALSE},
      {"another RIFF form", text, SND_ASYNC, FALSE},
      {"a header without chunks", shortFile, SND_ASYNC, FALSE},
      {"a folder", dir.path(), SND_ASYNC, FALSE},
      {"an empty path", "", SND_ASYNC, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder.Clear();
    EXPECT_EQ(sndPlaySound(c.path.c_str(), c.flags), c.played);
    // An empty record shows that the request was refused before the output, not by it.
    EXPECT_EQ(recorder.Heard(), c.played ? std::vector<std::string>{"play " + c.path} : std::vector<std::string>{});
  }
  recorder.Clear();
  // The flags are 0, which is SND_SYNC, yet the stop is served because a null path is handled
  // before the flags.
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
  EXPECT_EQ(recorder.Heard(), std::vector<std::string>{"stop"});
  recorder.RefuseNext();
  EXPECT_FALSE(sndPlaySound(wave.c_str(), SND_ASYNC)) << "the output's refusal is the answer";
}

TEST(SoundCall, WithoutASoundServerTheDesktopOutputAcceptsAndGoesOn) {
  zortest::TempDir dir;
  const std::string wave = dir / "ding.wav";
  SoundRecorder::WriteWave(wave);
  // No sound server is reachable from here.
  setenv("PULSE_SERVER", (dir / "no-server").c_str(), 1);
  // The variable has to be set before this call, as the desktop output opens its context at the
  // first sound.
  EXPECT_TRUE(sndPlaySound(wave.c_str(), SND_ASYNC));
  EXPECT_TRUE(sndPlaySound(wave.c_str(), SND_ASYNC)) << "cutting off the first";
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
}

}  // namespace
