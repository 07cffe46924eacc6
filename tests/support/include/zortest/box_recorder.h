// Records every message box a module asks for (text and style) and answers
// it with its default button, or with a fixed answer a test sets, or with a
// test's answers in turn (then the fixed one again); a box
// that offers it is not to be shown again when the test says so. Installed
// as the message-box driver for its lifetime. Any thread.
#pragma once
#include <deque>
#include <initializer_list>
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
    if (!m_inTurn.empty()) {
      const int answer = m_inTurn.front();
      m_inTurn.pop_front();
      return answer;
    }
    return m_answer ? m_answer : CHookedMsgBox::DefaultAnswer(box.style);
  }
  bool DoNotShowAgain(const ZorMessageBoxRequest&) override {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_notAgain;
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
  // The next boxes' answers, one each, in this order.
  void AnswerInTurn(std::initializer_list<int> answers) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_inTurn.assign(answers.begin(), answers.end());
  }
  void NotAgain(bool on) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_notAgain = on;
  }

 private:
  std::mutex m_lock;
  std::vector<std::string> m_texts;
  std::vector<UINT> m_styles;
  std::deque<int> m_inTurn;
  int m_answer = 0;
  bool m_notAgain = false;
};

}  // namespace zortest
