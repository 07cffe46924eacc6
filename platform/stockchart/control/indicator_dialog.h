// The control's indicator dialog: the parameters of one indicator series,
// shown modeless over the control's window when the series is added with
// the dialog flag. OK hands the values it shows on (a value that is no
// number above 0 keeps the dialog open and says so); Cancel, Escape or
// closing it hands none. Owned by the control; the control's thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "ui/dialog.h"

namespace stockchart {

class IndicatorDialog {
 public:
  // The series, and its parameters on OK (nullopt on Cancel).
  using Answered = std::function<void(const std::string& series, const std::optional<std::vector<double>>& params)>;

  explicit IndicatorDialog(Answered answered) : m_answered(std::move(answered)) {}
  ~IndicatorDialog() { Close(); }
  IndicatorDialog(const IndicatorDialog&) = delete;
  IndicatorDialog& operator=(const IndicatorDialog&) = delete;

  // False when the dialog could not be made. One open before is answered
  // with OK first.
  bool Open(HWND owner, const std::string& series, const ind::Indicator& kind, const std::vector<double>& params);
  HWND Window() const { return m_window; }
  // Away without an answer (the control is going).
  void Close();

  // The dialog's control ids.
  static constexpr int kFirstEdit = 1000, kFirstLabel = 1100, kProblem = 1200;

 private:
  static INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void Answer(bool ok);

  Answered m_answered;
  HWND m_window = nullptr;
  std::string m_series;
  std::vector<std::string> m_names;
};

}  // namespace stockchart
