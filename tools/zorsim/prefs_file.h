// zorsim's preferences and hot-key files (--prefs, --hotkeys): the
// documents its permission server holds for the user. The server sends it as one value of one line, so the
// file's line breaks may stand only between markup (after a '>', before a
// '<'), where they and the indentation around them are dropped. Pure
// functions; no thread affinity.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorsim {

// Thrown for what makes the file no document the server could hold.
class PrefsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document on one line: well-formed XML whose top element is
// "CZorPrefs". Throws PrefsFileError ("line N: ..." where a line is at fault).
std::string ReadPrefsDocument(std::string_view text);
// Likewise with the top element "CZorHotKeys".
std::string ReadHotKeysDocument(std::string_view text);

}  // namespace zorsim
