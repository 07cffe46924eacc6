// Records every message box a module asks for (text and style) and answers
// it with its default button, or with a fixed answer a test sets. Installed
// as the message-box driver for its lifetime. Any thread.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "zorcommon/CHookedMsgBox.h"

namespace zortest {

class BoxRecorder : public IZorMessageBoxDriver {
 public:
  BoxRecorder() { ZorSetMessageBoxDriver(this); }
  ~BoxRecorder() override { ZorSetMessageBoxDriver(nullptr); }
  int Answer(const ZorMessageBoxRequest& box) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_texts.push_back(box.text);
    m_styles.push_back(box.style);
    return m_answer ? m_answer : CHookedMsgBox::DefaultAnswer(box.style);
  }
  std::vector<std::string> Texts() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_texts;
  }
  std::vector<UINT> Styles() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_styles;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_texts.clear();
    m_styles.clear();
  }
  // 0: each box's default button.
  void AnswerWith(int answer) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_answer = answer;
  }

 private:
  std::mutex m_lock;
  std::vector<std::string> m_texts;
  std::vector<UINT> m_styles;
  int m_answer = 0;
};

}  // namespace zortest
