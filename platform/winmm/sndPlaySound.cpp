/*
 * Checks a request and hands it to the current output, the desktop's or a replacement, under one
 * lock.
 */
#include <mutex>

#include "CanberraOutput.h"
#include "winmm/mmsystem.h"

namespace {
std::mutex g_lock;
std::shared_ptr<ZorSoundOutput> g_replaced;  // a test's output; the lock

ZorSoundOutput& Output() {
  static CanberraOutput desktop;  // made at the first sound, under the lock
  return g_replaced ? *g_replaced : desktop;
}
}  // namespace

std::shared_ptr<ZorSoundOutput> ZorSetSoundOutput(std::shared_ptr<ZorSoundOutput> output) {
  std::lock_guard<std::mutex> guard(g_lock);
  // After the swap the parameter holds the previous output, ready to return.
  std::swap(g_replaced, output);
  return output;
}

BOOL sndPlaySound(const char* path, UINT flags) {
  if (!path) {
    std::lock_guard<std::mutex> guard(g_lock);
    Output().Stop();
    return TRUE;
  }
  // The file is read before the lock is taken, so a slow disk holds up no other caller.
  if (!(flags & SND_ASYNC) || !ZorIsWaveFile(path)) return FALSE;
  std::lock_guard<std::mutex> guard(g_lock);
  return Output().Play(path) ? TRUE : FALSE;
}
