/*
 * Appends "|" and a field to m_line with each chained call, so the order of the calls is the order
 * of the fields. A bad text field only sets a flag, which stays set; nothing fails until Line asks
 * Problem and returns either no line or the text with its line end.
 */
#include "AdminCommand.h"

#include <charconv>
#include <system_error>

namespace {
constexpr std::string_view kLineEnd = "\r\n";
// The length is spelled out because the literal holds a NUL: counted as a C string it would stop
// there, and NUL would no longer be refused.
constexpr std::string_view kForbidden("|\r\n\0", 4);

std::string Written(double value, std::chars_format format, int precision) {
  // The longest fixed result, the most negative double with six places, takes 1 + 309 + 1 + 6 =
  // 317 characters.
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text, value, format, precision);
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}
}  // namespace

std::string FormatPlainG(double value) { return Written(value, std::chars_format::general, 6); }

void AdminCommand::Raw(std::string_view text) {
  m_line += '|';
  m_line += text;
}

AdminCommand& AdminCommand::Text(std::string_view field) {
  if (field.find_first_of(kForbidden) != std::string_view::npos) m_refusedField = true;
  Raw(field);
  return *this;
}

AdminCommand& AdminCommand::Account(const AdminAccount& a) {
  for (const std::string* part : {&a.bank, &a.branch, &a.customer, &a.account})
    if (part->find_first_of(kForbidden) != std::string::npos) m_refusedField = true;
  Raw(a.bank + ":" + a.branch + ":" + a.customer + ":" + a.account);
  return *this;
}

AdminCommand& AdminCommand::Integer(int32_t value) {
  // The longest value, "-2147483648", has 11 characters, so the conversion cannot run out of room
  // and its error code is not looked at.
  char text[16];
  Raw(std::string_view(text, std::to_chars(text, text + sizeof text, value).ptr - text));
  return *this;
}

AdminCommand& AdminCommand::Price(double value) {
  Raw(FormatPlainG(value));
  return *this;
}

AdminCommand& AdminCommand::Amount(double value) {
  Raw(Written(value, std::chars_format::fixed, 6));
  return *this;
}

std::optional<std::string> AdminCommand::Line(size_t maxLength) const {
  if (!Problem(maxLength).empty()) return std::nullopt;
  return m_line + std::string(kLineEnd);
}

std::string AdminCommand::Problem(size_t maxLength) const {
  if (m_refusedField) return "a field holds \"|\", a line end or NUL";
  // The line end counts too: with a limit of 255, the word, separators and fields may take 253.
  if (m_line.size() + kLineEnd.size() > maxLength)
    return "the line would be longer than " + std::to_string(maxLength) + " characters";
  return {};
}
