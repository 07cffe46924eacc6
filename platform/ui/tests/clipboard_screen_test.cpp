// The clipboard on an X server of the test's own: text goes both ways
// between the layer and another X client (its own connection, as another
// program has), and that client taking the clipboard empties ours.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <zortest/xvfb.h>
#include "ui/clipboard.h"
#include "ui/screen.h"

namespace {

// Another X program: owns the clipboard with a text, or reads the clipboard.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& display) {
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_) return;
    win_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
    clipboard_ = XInternAtom(dpy_, "CLIPBOARD", False);
    utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
    property_ = XInternAtom(dpy_, "OTHER_PROGRAM", False);
  }
  ~OtherProgram() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  bool Ready() const { return dpy_ != nullptr; }

  void Own(const std::string& text) {
    text_ = text;
    XSetSelectionOwner(dpy_, clipboard_, win_, CurrentTime);
    XFlush(dpy_);
  }
  // Answers requests for the text it owns until `done`.
  void Serve(const std::atomic<bool>& done) {
    while (!done) {
      while (XPending(dpy_) > 0) {
        XEvent ev;
        XNextEvent(dpy_, &ev);
        if (ev.type != SelectionRequest) continue;
        const XSelectionRequestEvent& req = ev.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = req.requestor;
        reply.selection = req.selection;
        reply.target = req.target;
        reply.time = req.time;
        reply.property = None;
        if (req.target == utf8_) {
          XChangeProperty(dpy_, req.requestor, req.property, utf8_, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
          reply.property = req.property;
        }
        XSendEvent(dpy_, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(dpy_);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The clipboard's text as this program reads it; empty when no answer.
  std::string Read() {
    XConvertSelection(dpy_, clipboard_, utf8_, property_, win_, CurrentTime);
    XFlush(dpy_);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < bound) {
      XEvent ev;
      if (XCheckTypedWindowEvent(dpy_, win_, SelectionNotify, &ev)) {
        if (ev.xselection.property == None) return {};
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(dpy_, win_, property_, 0, 1 << 20, True, AnyPropertyType, &type, &format, &n, &after, &data);
        std::string text(reinterpret_cast<char*>(data), n);
        XFree(data);
        return text;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
  }

 private:
  Display* dpy_ = nullptr;
  Window win_ = 0;
  Atom clipboard_ = 0, utf8_ = 0, property_ = 0;
  std::string text_;
};

TEST(ClipboardScreen, TextGoesBothWaysWithAnotherProgram) {
  zortest::Xvfb x;
  ASSERT_TRUE(x.Started());
  x.Use();
  ASSERT_TRUE(ZorScreenActive());
  OtherProgram other(x.Display());
  ASSERT_TRUE(other.Ready());

  // Ours to theirs.
  ASSERT_TRUE(ZorSetClipboardText("A;1|0.50\nB;2|\n"));
  EXPECT_EQ(other.Read(), "A;1|0.50\nB;2|\n");

  // Theirs to ours: taking the clipboard empties ours, and their text is read.
  other.Own("C;3|\r\n");
  std::atomic<bool> done{false};
  std::thread serving([&] { other.Serve(done); });
  std::string text;
  for (int i = 0; i < 200 && text != "C;3|\r\n"; ++i) {
    ZorGetClipboardText(&text);
    if (text != "C;3|\r\n") std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(text, "C;3|\r\n");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  done = true;
  serving.join();
}

}  // namespace
