/*
 * Builds a dialog from an indicator's parameter list, one label and edit field for each, and hands
 * the values to a callback. Open creates the window with its own object as the init parameter,
 * Proc keeps that pointer in the window's user data, and Answer reads the fields, closes the
 * window and calls back. The names stored by Open tell Answer how many fields to read.
 */
#include "indicator_dialog.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace stockchart {

namespace {

constexpr int kRow = 16;  // dialog units per parameter

std::string NumberText(double value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);  // locale-free
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// Takes the whole text or nothing: " 14 " gives 14, while "14x", "0", "-3", "inf" and blanks give
// no value. Spaces are trimmed here because from_chars does not skip them.
std::optional<double> ReadNumber(const std::string& text) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  double value = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  auto [stop, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || stop != end || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

bool IndicatorDialog::Open(HWND owner, const std::string& series, const ind::Indicator& kind,
                           const std::vector<double>& params) {
  if (m_window) Answer(true);
  ZorDialogTemplate t{0, series, 190, 0, {}};
  t.style |= DS_CENTER;
  const int rows = static_cast<int>(kind.parameters.size());
  for (int i = 0; i < rows; ++i) {
    // A parameter with no value passed in shows the catalogue's own value.
    const double value = static_cast<size_t>(i) < params.size() ? params[i] : kind.parameters[i].value;
    t.controls.push_back(ZorControlAt(ZorControlKind::Static, kFirstLabel + i, std::string(kind.parameters[i].name) + ":",
                                      7, 9 + i * kRow, 90, 10));
    t.controls.push_back(ZorControlAt(ZorControlKind::Edit, kFirstEdit + i, NumberText(value), 100, 7 + i * kRow, 80, 13,
                                      WS_TABSTOP));
  }
  if (rows == 0)
    t.controls.push_back(ZorControlAt(ZorControlKind::Static, kFirstLabel, "No parameters to set.", 7, 9, 170, 10));
  // Three rows put bottom at 55, the buttons at 71 and the height at 92. No rows count as one,
  // which leaves space for the message.
  const int bottom = 7 + std::max(rows, 1) * kRow;
  t.controls.push_back(ZorControlAt(ZorControlKind::Static, kProblem, "", 7, bottom + 2, 176, 10));
  t.controls.push_back(ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", 78, bottom + 16, 50, 14, WS_TABSTOP));
  t.controls.push_back(ZorControlAt(ZorControlKind::PushButton, IDCANCEL, "Cancel", 133, bottom + 16, 50, 14, WS_TABSTOP));
  t.height = bottom + 37;
  m_series = series;
  m_names.clear();
  for (const ind::Parameter& p : kind.parameters) m_names.push_back(p.name);
  m_window = ZorCreateDialog(t, owner, &IndicatorDialog::Proc, reinterpret_cast<LPARAM>(this));
  if (!m_window) return false;
  ShowWindow(m_window, SW_SHOW);
  return true;
}

void IndicatorDialog::Close() {
  // m_window is emptied before the window goes, so Proc ignores messages sent during the
  // destruction and a second Close does nothing.
  if (HWND window = std::exchange(m_window, nullptr); window && IsWindow(window)) DestroyWindow(window);
}

void IndicatorDialog::Answer(bool ok) {
  std::optional<std::vector<double>> params;
  if (ok) {
    params.emplace();
    for (size_t i = 0; i < m_names.size(); ++i) {
      char text[64] = "";
      GetDlgItemText(m_window, kFirstEdit + static_cast<int>(i), text, sizeof text);
      const std::optional<double> value = ReadNumber(text);
      if (!value) {
        SetDlgItemText(m_window, kProblem, (m_names[i] + " is a number above 0.").c_str());
        HWND field = GetDlgItem(m_window, kFirstEdit + static_cast<int>(i));
        SetFocus(field);
        SendMessage(field, EM_SETSEL, 0, -1);
        // The first bad field stops the reading. The callback is not run.
        return;
      }
      params->push_back(*value);
    }
  }
  // Copied, and the dialog closed, before the callback, which may then open the dialog again for
  // another series.
  const std::string series = m_series;
  Close();
  m_answered(series, params);
}

INT_PTR IndicatorDialog::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
    // The first value is ready to be typed over.
    if (HWND first = GetDlgItem(dialog, kFirstEdit)) {
      SetFocus(first);
      SendMessage(first, EM_SETSEL, 0, -1);
      // FALSE tells the dialog manager that the focus is already set. With TRUE it would set the
      // focus itself.
      return FALSE;
    }
    return TRUE;
  }
  auto* self = reinterpret_cast<IndicatorDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
  // Messages that arrive while the dialog is being created come before m_window is set, and are
  // left to default handling.
  if (!self || self->m_window != dialog) return FALSE;
  const int command = static_cast<int>(wParam & 0xFFFF);
  if (message == WM_COMMAND && (command == IDOK || command == IDCANCEL)) {
    self->Answer(command == IDOK);
    return TRUE;
  }
  if (message == WM_CLOSE) {
    self->Answer(false);
    return TRUE;
  }
  return FALSE;
}

}  // namespace stockchart
