// ControlWindow: zorhost --control: one control of the controls module in a
// top-level window of the host's thread, made by our container (CAxHost) by
// its ProgID (so libZorQQ.so is registered), given its symbol or account,
// and sized to the height it suggests; a chart given an interval shows it,
// its toolbar's button of the interval clicked. It prints "ControlShown
// control=..." or "ControlFailed control=... reason=...", and one line per event of the
// control ("ControlEvent control=... event=NAME value=..."). With a
// snapshots folder, the window is pictured as it changes, at most once a
// second ("Snapshot path=... window=..."); its property pages open on
// request. With saved properties (--state) the control is made from them
// before it is given its symbol or account ("StateRefused control=...
// reason=..." and a new control when it refuses them). Made, used and destroyed on the
// host's thread, inside its apartment.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "ChartIntervals.h"
#include "HostControls.h"
#include "axhost/CAxHost.h"

class ControlWindow {
 public:
  ControlWindow(const HostControlKind& kind, const std::string& argument, std::string snapshots,
                const HostChartInterval* interval = nullptr, IPropertyBag* saved = nullptr);
  ~ControlWindow();
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  const HostControlKind& Kind() const { return m_kind; }
  // Whether the control shows (it was made).
  bool Shown() const { return m_host.GetControlUnknown() != nullptr; }
  // The control's properties into the bag; what went wrong, "" when saved.
  std::string SaveProperties(IPropertyBag* bag);
  // Sets a text property of the control; what went wrong, "" when set.
  std::string SetProperty(const wchar_t* name, const std::string& text);

  // The control's Properties verb: its property frame, modal, owned by the
  // control's window; prints "PropertiesClosed control=..." once it ends,
  // or "PropertiesFailed control=... reason=...".
  void ShowProperties();

 private:
  std::string Show(const std::string& argument, IPropertyBag* saved);
  // Clicks the toolbar button `id` of the control as a user would; what
  // went wrong, "" when clicked.
  std::string ClickToolBarButton(int id);
  void OnEvent(DISPID dispid, VARIANT* args, UINT count);
  void Fit(LONG clientHeight);
  static void OnPictureTimer(HWND hwnd, UINT, UINT_PTR id, DWORD);
  void Picture();

  const HostControlKind& m_kind;
  const std::string m_snapshots;
  const HostChartInterval* const m_interval;
  HWND m_window = nullptr;
  CAxHost m_host;
  std::string m_lastPictured;  // the texts and pixels' hash of the last picture
  std::chrono::steady_clock::time_point m_lastPicture{};
  int m_pictures = 0;
};
