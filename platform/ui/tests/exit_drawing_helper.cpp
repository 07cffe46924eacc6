// zorui_exit_drawing_helper: a thread measures and draws text without end
// while the main thread ends the process once that thread has drawn; under
// the sanitizers the program fails if the process's exit frees text data
// that the thread still uses.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "ui/dc.h"

int main() {
  std::mutex lock;
  std::condition_variable drawn;
  bool hasDrawn = false;
  std::thread([&] {
    auto image = ZorImage::Blank(200, 20);
    auto dc = CDC::ForImage(image);
    for (int i = 0;; ++i) {
      const std::string text = "Loading account DEMO;01;C100;A" + std::to_string(i);
      dc->GetTextExtent(text);
      RECT rect{0, 0, 200, 20};
      dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER);
      if (i == 0) {
        std::lock_guard<std::mutex> guard(lock);
        hasDrawn = true;
        drawn.notify_one();
      }
    }
  }).detach();
  {
    std::unique_lock<std::mutex> guard(lock);
    if (!drawn.wait_for(guard, std::chrono::seconds(60), [&] { return hasDrawn; })) {
      std::puts("NotDrawn seconds=60");
      return 1;
    }
  }
  std::puts("Exiting while drawing");
  std::fflush(stdout);
  std::exit(0);
}
