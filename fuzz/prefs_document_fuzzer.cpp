// Feeds arbitrary bytes to the preferences document reader as the server's
// text of a user's preferences, through the parse the session manager does.
// What it reads must write a document that parses and reads again: a save
// after any load keeps the user's preferences readable.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PrefsDocument.h"
#include "fuzz_process.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"

namespace {
bool Read(const std::string& text, PrefsData& data) {
  CExtensibleMarkupLanguageDocument doc;
  return doc.Parse(text.data(), text.size()) && ReadPrefsDocument(doc, text, data, PrefsDocContext());
}

std::string Written(const PrefsData& data) {
  CExtensibleMarkupLanguageDocument doc;
  WritePrefsDocument(doc, data, PrefsDocContext());
  return doc.Render();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zorfuzz::StartProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  PrefsData prefs;
  if (!Read(text, prefs)) return 0;
  const std::string written = Written(prefs);
  PrefsData again;
  if (!Read(written, again)) std::abort();
  return 0;
}
