// Feeds arbitrary bytes to the preferences document reader as the server's
// text of a user's preferences, through the parse the session manager does,
// the multi-account section into a group collection of the input's own.
// What it reads must write a document that parses and reads again: a save
// after any load keeps the user's preferences readable.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CZorMATGroups.h"
#include "PrefsDocument.h"
#include "fuzz_process.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"

namespace {
// A collection with no session: its events go nowhere.
TZorPtr<CZorMATGroups> NewGroups() {
  CComObject<CZorMATGroups>* groups = nullptr;
  if (FAILED(CComObject<CZorMATGroups>::CreateInstance(&groups))) std::abort();
  return TZorPtr<CZorMATGroups>(groups);
}

bool Read(const std::string& text, PrefsData& data, CZorMATGroups* groups) {
  CExtensibleMarkupLanguageDocument doc;
  MatGroupEvents events;
  PrefsDocContext context;
  context.groups = groups;
  context.groupEvents = &events;
  return doc.Parse(text.data(), text.size()) && ReadPrefsDocument(doc, text, data, context);
}

std::string Written(const PrefsData& data, CZorMATGroups* groups) {
  CExtensibleMarkupLanguageDocument doc;
  PrefsDocContext context;
  context.groups = groups;
  WritePrefsDocument(doc, data, context);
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
  TZorPtr<CZorMATGroups> groups = NewGroups();
  if (!Read(text, prefs, groups)) return 0;
  const std::string written = Written(prefs, groups);
  PrefsData again;
  if (!Read(written, again, NewGroups())) std::abort();
  return 0;
}
