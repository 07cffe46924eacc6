/*
 * Hosts a control, made from its ProgID, in a top-level window, prints its events and, if a
 * snapshot folder is given, takes pictures of it on a timer. The constructor runs Show and prints
 * the outcome. Events come back through OnEvent, where a new suggested height leads to Fit. Timer
 * ticks find their object through a map from window to object, which Show fills and the destructor
 * clears.
 */
#include "ControlWindow.h"

#include <chrono>
#include <map>

#include "ConsoleLines.h"
#include "EventText.h"
#include "com/atlbase.h"
#include "com/bstr.h"
#include "com/com_error.h"
#include "idl/zororders.h"
#include "ui/dc.h"
#include "ui/driver.h"
#include "ui/toolbar.h"

namespace {

constexpr LONG kWidth = 660;
constexpr UINT_PTR kPictureTimer = 1;
constexpr UINT kPictureMs = 1000;

// The events of the controls, by dispatch id.
const std::map<DISPID, const char*>& EventNames() {
  static const std::map<DISPID, const char*> names{
      {0x12c, "OnAccountChanged"}, {0x12d, "OnSymbolChanged"}, {0x131, "OnTabbingOut"},
      {0x132, "OnSuggestedClientHeightChanged"}, {0x12f, "OnOETemplateChanged"},
      {0x139, "OnManualSymbolFocusChanged"}, {0x13a, "OnFXBoardChanged"}, {0x141, "OnIntervalChanged"}};
  return names;
}

// A timer callback receives only the window handle, and this map leads from it to the object. It
// is never freed, so it outlasts static destruction.
std::map<HWND, ControlWindow*>& Windows() {
  static auto* windows = new std::map<HWND, ControlWindow*>;  // the host's thread only
  return *windows;
}

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Gives text for the listed types only; any other type yields an empty string, so the event line
// ends in "value=".
std::string ValueText(const VARIANT& v) {
  switch (v.vt) {
    case VT_BSTR: return Quoted(CComBSTR(v.bstrVal));
    case VT_I4: return std::to_string(v.lVal);
    // Passed by reference, so the pointer is checked before it is read.
    case VT_BOOL | VT_BYREF: return v.pboolVal && *v.pboolVal ? "true" : "false";
    case VT_DISPATCH: {
      // An account: its key.
      CComQIPtr<IZorAccount> account(v.pdispVal);
      CComBSTR key;
      // An object that is not an account leaves the key empty.
      if (account) account->get_SemiDelimited(&key);
      return Quoted(key);
    }
    default: return "";
  }
}

}  // namespace

ControlWindow::ControlWindow(const HostControlKind& kind, const std::string& argument, std::string snapshots,
                             const HostChartInterval* interval, IPropertyBag* saved)
    : m_kind(kind), m_snapshots(std::move(snapshots)), m_interval(interval) {
  if (const std::string problem = Show(argument, saved); !problem.empty()) {
    PrintLine(std::string("ControlFailed control=") + m_kind.name + " reason=" + Quoted(CComBSTR(problem.c_str())));
    return;
  }
  PrintLine(std::string("ControlShown control=") + m_kind.name + " progid=" + m_kind.progId +
            (argument.empty() ? "" : " value=" + Quoted(CComBSTR(argument.c_str()))) +
            (m_interval ? std::string(" interval=") + m_interval->name : std::string()));
}

ControlWindow::~ControlWindow() {
  if (m_window) {
    // The timer and the map entry go first, so no tick can reach this object while the control is
    // being destroyed. The control then goes before the frame that holds it.
    KillTimer(m_window, kPictureTimer);
    Windows().erase(m_window);
  }
  m_host.Destroy();
  if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
}

std::string ControlWindow::Show(const std::string& argument, IPropertyBag* saved) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &FrameProc;
    wc.lpszClassName = "ZorHostControl";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  RECT frame{0, 0, kWidth, static_cast<LONG>(m_kind.height)};
  AdjustWindowRectEx(&frame, WS_CAPTION, FALSE, 0);
  m_window = CreateWindowEx(0, "ZorHostControl", m_kind.caption, WS_POPUP | WS_CAPTION, 80, 80,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
  if (!m_window) return "no window for the control";
  Windows()[m_window] = this;
  // In place before the control exists, so no event can come ahead of its handler.
  m_host.SetEventHandler([this](DISPID id, VARIANT* args, UINT count) { OnEvent(id, args, count); });
  const RECT inside{0, 0, kWidth, static_cast<LONG>(m_kind.height)};
  HRESULT hr = m_host.CreateControl(m_kind.progId, m_window, inside, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, saved);
  // Saved state that the control refuses is not fatal: the refusal is printed and the control is
  // made again without it. An unregistered class would fail the second time too, so it gets no
  // second try.
  if (FAILED(hr) && saved && hr != REGDB_E_CLASSNOTREG) {
    PrintLine(std::string("StateRefused control=") + m_kind.name + " reason=" +
              Quoted(CComBSTR(_com_error::DescribeHResult(hr).c_str())));
    hr = m_host.CreateControl(m_kind.progId, m_window, inside);
  }
  if (FAILED(hr))
    return "cannot make " + std::string(m_kind.progId) + ": " + _com_error::DescribeHResult(hr) +
           " (register libZorQQ.so with zorregsvr into this registry folder)";
  IDispatch* control = m_host.GetControlDispatch();
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"SuggestedClientHeight")};
  VARIANT height;
  VariantInit(&height);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // The control's own suggested height replaces the kind's. Without the property, or with a value
  // that is not a positive VT_I4, the window keeps the height it was created with.
  if (control && SUCCEEDED(control->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) &&
      SUCCEEDED(control->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &height, nullptr, nullptr)) &&
      height.vt == VT_I4 && height.lVal > 0)
    Fit(height.lVal);
  VariantClear(&height);
  // An empty argument leaves the property as the control or its saved state has it.
  if (!argument.empty())
    if (std::string problem = SetProperty(m_kind.property, argument); !problem.empty()) return problem;
  ShowWindow(m_window, SW_SHOW);
  if (m_interval)
    if (std::string problem = ClickToolBarButton(m_interval->button); !problem.empty()) return problem;
  // Started last, so a Show that failed on the way leaves no timer running.
  if (!m_snapshots.empty()) SetTimer(m_window, kPictureTimer, kPictureMs, &ControlWindow::OnPictureTimer);
  return {};
}

std::string ControlWindow::ClickToolBarButton(int id) {
  // The row that holds the button, among the control's windows.
  for (const ZorWindowState& s : zorui::Snapshot(m_window)) {
    if (s.className != TOOLBARCLASSNAME) continue;
    // A toolbar without this command id answers -1 and the search moves on. The rectangle is then
    // asked for by index, not by id.
    const LRESULT index = SendMessage(s.hwnd, TB_COMMANDTOINDEX, static_cast<WPARAM>(id), 0);
    RECT r{};
    if (index < 0 || !SendMessage(s.hwnd, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
      continue;
    // Clicks the middle of the button: edges at 10 and 34 give 22. If the click is not taken, the
    // remaining toolbars are tried.
    if (zorui::ClickAt(s.hwnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2})) return {};
  }
  return "no toolbar button " + std::to_string(id) + " to click";
}

void ControlWindow::ShowProperties() {
  const std::string name = std::string("control=") + m_kind.name;
  // A control without IOleObject is reported like a failed verb, with E_NOINTERFACE as the reason.
  CComQIPtr<IOleObject> object(m_host.GetControlUnknown());
  const HRESULT hr = object ? object->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, m_window, nullptr)
                            : E_NOINTERFACE;
  if (SUCCEEDED(hr))
    PrintLine("PropertiesClosed " + name);
  else
    PrintLine("PropertiesFailed " + name + " reason=" + Quoted(CComBSTR(_com_error::DescribeHResult(hr).c_str())));
}

std::string ControlWindow::SaveProperties(IPropertyBag* bag) {
  const HRESULT hr = m_host.SaveProperties(bag);
  return FAILED(hr) ? _com_error::DescribeHResult(hr) : std::string();
}

// Sets the property late bound: the name is resolved to an id, then the text goes in as a BSTR.
// Returns the problem as text, empty on success.
std::string ControlWindow::SetProperty(const wchar_t* name, const std::string& text) {
  IDispatch* control = m_host.GetControlDispatch();
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  VARIANT value;
  value.vt = VT_BSTR;
  value.bstrVal = ZorBstrFromUtf8(text.c_str());
  // Invoke requires the new value of a property put to be named DISPID_PROPERTYPUT.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  HRESULT hr = control ? control->GetIDsOfNames(IID_NULL, names, 1, 0, &id) : E_NOINTERFACE;
  if (SUCCEEDED(hr)) hr = control->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  // Invoke does not take over its arguments, so the string is freed here whether or not the call
  // succeeded.
  VariantClear(&value);
  return FAILED(hr) ? "cannot set " + ZorUtf8FromWide(name) + ": " + _com_error::DescribeHResult(hr) : std::string();
}

// Only the height varies; the width stays kWidth. The frame is sized around the client area and
// the control is then moved to fill it, so both must change together.
void ControlWindow::Fit(LONG clientHeight) {
  RECT frame{0, 0, kWidth, clientHeight};
  AdjustWindowRectEx(&frame, WS_CAPTION, FALSE, 0);
  SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  m_host.Move(RECT{0, 0, kWidth, clientHeight});
}

void ControlWindow::OnEvent(DISPID dispid, VARIANT* args, UINT count) {
  // An id missing from the table prints as a decimal number, 0x130 as "304".
  auto it = EventNames().find(dispid);
  std::string line = std::string("ControlEvent control=") + m_kind.name + " event=" +
                     (it == EventNames().end() ? std::to_string(dispid) : it->second);
  if (count == 1) line += " value=" + ValueText(args[0]);
  PrintLine(line);
  // This is OnSuggestedClientHeightChanged from the table above; a value that is not a positive
  // VT_I4 is printed but does not resize anything.
  if (dispid == 0x132 && count == 1 && args[0].vt == VT_I4 && args[0].lVal > 0) Fit(args[0].lVal);
  // Tab stays in the control: the host has nothing else to go to.
}

void ControlWindow::OnPictureTimer(HWND hwnd, UINT, UINT_PTR, DWORD) {
  // A tick for a window no longer in the map is ignored.
  auto it = Windows().find(hwnd);
  if (it != Windows().end()) it->second->Picture();
}

void ControlWindow::Picture() {
  // At most one picture a second of real time, even when the session's
  // timers run faster (--time-scale).
  const auto now = std::chrono::steady_clock::now();
  // The first picture is exempt, as there is no earlier time to measure from.
  if (m_pictures > 0 && now - m_lastPicture < std::chrono::seconds(1)) return;
  // A picture when what the control shows has changed since the last one:
  // its windows' texts, or what it paints itself (a board of tiles).
  std::string texts;
  for (const ZorWindowState& s : zorui::Snapshot(m_window)) texts += s.text + '\n';
  auto image = ZorRenderWindow(m_window);
  if (image) {
    const SIZE size = image->Size();
    // Folds the pixels in order into one number, wrapping in unsigned 64 bits, so the comparison
    // needs no copy of the last image.
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) hash = (hash ^ image->Pixel(x, y)) * 1099511628211ull;
    texts += std::to_string(hash);
  }
  if (texts == m_lastPictured) return;
  // Recorded before the file is written, so a failed write is not repeated until the contents
  // change again.
  m_lastPictured = texts;
  m_lastPicture = now;
  // The number counts attempts: if the second write fails, control-fx-1.png is followed by
  // control-fx-3.png.
  const std::string path = m_snapshots + "/control-" + m_kind.name + "-" + std::to_string(++m_pictures) + ".png";
  if (image && image->WritePng(path))
    PrintLine("Snapshot path=" + path + " window=" + Quoted(CComBSTR(m_kind.caption)));
  else
    PrintLine("SnapshotFailed path=" + path);
}
