// The window driver while it lives, for tests where a person at a screen
// answers a modal dialog: it learns each dialog as its modal run starts and
// leaves the dialog to the person. The dialog's thread records it; the
// person's thread takes it.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "ui/driver.h"

namespace zortest {

class ModalWatch : public IZorWindowDriver {
 public:
  ModalWatch() { ZorSetWindowDriver(this); }
  ~ModalWatch() override { ZorSetWindowDriver(nullptr); }
  ModalWatch(const ModalWatch&) = delete;
  ModalWatch& operator=(const ModalWatch&) = delete;

  void RunModal(HWND dialog) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_dialog = dialog;
    m_opened.notify_all();
  }
  // The dialog opened since the last take; null when none opens within `bound`.
  HWND WaitForDialog(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(m_lock);
    m_opened.wait_for(lock, bound, [&] { return m_dialog != nullptr; });
    return std::exchange(m_dialog, nullptr);
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_opened;
  HWND m_dialog = nullptr;
};

}  // namespace zortest
