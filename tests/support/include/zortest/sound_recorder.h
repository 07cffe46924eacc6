// A sound output that records what sndPlaySound hands it ("play <path>",
// "stop"), in place of the desktop's while it lives. Any thread.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <zortest/file_text.h>

#include "winmm/sound_output.h"

namespace zortest {

class SoundRecorder {
 public:
  SoundRecorder() : m_output(std::make_shared<Output>()) { ZorSetSoundOutput(m_output); }
  ~SoundRecorder() { ZorSetSoundOutput(nullptr); }
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  std::vector<std::string> Heard() const {
    std::lock_guard<std::mutex> guard(m_output->lock);
    return m_output->heard;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(m_output->lock);
    m_output->heard.clear();
  }
  // The next Play answers false (the output refuses the sound).
  void RefuseNext() {
    std::lock_guard<std::mutex> guard(m_output->lock);
    m_output->refuse = true;
  }

  // A small valid wave file: 16-bit mono PCM, a few samples of silence.
  static void WriteWave(const std::string& path) {
    static const unsigned char kWave[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                          16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1f, 0, 0, 0x80, 0x3e, 0, 0, 2, 0, 16, 0,
                                          'd', 'a', 't', 'a', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    WriteFileText(path, std::string(reinterpret_cast<const char*>(kWave), sizeof kWave));
  }

 private:
  struct Output final : ZorSoundOutput {
    bool Play(const std::string& path) override {
      std::lock_guard<std::mutex> guard(lock);
      if (refuse) return refuse = false;
      heard.push_back("play " + path);
      return true;
    }
    void Stop() override {
      std::lock_guard<std::mutex> guard(lock);
      heard.push_back("stop");
    }
    mutable std::mutex lock;
    std::vector<std::string> heard;
    bool refuse = false;
  };
  std::shared_ptr<Output> m_output;
};

}  // namespace zortest
