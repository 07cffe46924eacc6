// What the preferences document tests share: writing data to text, reading
// a text into data, and a document built from a few elements.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "PrefsDocument.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"

inline std::string WrittenText(const PrefsData& d, const PrefsDocContext& context = {}) {
  CExtensibleMarkupLanguageDocument doc;
  WritePrefsDocument(doc, d, context);
  return doc.Render();
}

// Parses and reads the text as the preferences object does with a server
// text; false when it does not parse or has no preferences element.
inline bool ReadText(const std::string& text, PrefsData& d, const PrefsDocContext& context = {}) {
  CExtensibleMarkupLanguageDocument doc;
  return doc.Parse(text.data(), text.size()) && ReadPrefsDocument(doc, text, d, context);
}

// A preferences document of the given elements.
inline std::string Document(const std::string& elements) { return "<CZorPrefs>" + elements + "</CZorPrefs>"; }
