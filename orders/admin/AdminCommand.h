// One line of the administrative channel: "|"-separated fields ending in
// "\r\n". A text field that holds "|", a line end or NUL would change the
// line's meaning, so it is refused and the line is never built; so is a line
// longer than the server's buffer takes. Numbers are written as C's %d, %g
// and %.06lf write them under the C locale. Plain value; any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The four parts of an account key, written "bank:branch:customer:account".
struct AdminAccount {
  std::string bank, branch, customer, account;
};

// value as %g writes it under the C locale ("12.5", "100", "1e-05").
std::string FormatPlainG(double value);

class AdminCommand {
 public:
  // Characters before the terminating NUL that the server's buffers take.
  static constexpr size_t kMaxLoginLine = 255;
  static constexpr size_t kMaxLine = 1023;

  explicit AdminCommand(std::string_view word) : m_line(word) {}

  AdminCommand& Text(std::string_view field);
  AdminCommand& Account(const AdminAccount& account);
  AdminCommand& Integer(int32_t value);
  AdminCommand& Price(double value);   // %g
  AdminCommand& Amount(double value);  // %.06lf

  // The line with its "\r\n"; nullopt when a field was refused or the line
  // has more than maxLength characters (see Problem).
  std::optional<std::string> Line(size_t maxLength = kMaxLine) const;
  // Why Line refused, for the log; empty when it did not.
  std::string Problem(size_t maxLength = kMaxLine) const;

 private:
  void Raw(std::string_view text);

  std::string m_line;
  bool m_refusedField = false;
};
