/*
 * Turns the text of a settings file into a one-line XML document, or throws PrefsFileError with
 * the reason. Both public readers go through one helper that differs only in the top element it
 * demands. The helper trims and joins the lines first and parses afterwards, and the parse is only
 * a check: the caller gets the joined text, not pugixml's output.
 */
#include "prefs_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>

namespace zorsim {

namespace {

std::string_view Trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::string ReadOneLineDocument(std::string_view text, std::string_view top) {
  if (text.find('\0') != std::string_view::npos) throw PrefsFileError("holds a NUL byte");
  std::string document;
  int32_t number = 0;
  // With <= the empty rest after a final newline counts as one more blank line; start then becomes
  // size + 1 and the loop ends.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty()) continue;
    if (line.find('\r') != std::string_view::npos)
      throw PrefsFileError("line " + std::to_string(number) + ": a carriage return inside the line");
    // Blank lines are not kept, so the test looks at the last kept line: after "<A>one" the line
    // "two</A>" fails, because 'e' is not '>'.
    if (!document.empty() && (document.back() != '>' || line.front() != '<'))
      throw PrefsFileError("line " + std::to_string(number) +
                           ": a line break inside a tag or a value (the document travels on one line)");
    document += line;
  }
  if (document.empty()) throw PrefsFileError("no document: the file is empty");
  pugi::xml_document parsed;
  const pugi::xml_parse_result result = parsed.load_buffer(document.data(), document.size());
  if (!result) throw PrefsFileError(std::string("not well-formed XML: ") + result.description());
  if (std::string_view(parsed.document_element().name()) != top)
    throw PrefsFileError("the top element is not " + std::string(top));
  return document;
}

}  // namespace

std::string ReadPrefsDocument(std::string_view text) { return ReadOneLineDocument(text, "CZorPrefs"); }
std::string ReadHotKeysDocument(std::string_view text) { return ReadOneLineDocument(text, "CZorHotKeys"); }

}  // namespace zorsim
