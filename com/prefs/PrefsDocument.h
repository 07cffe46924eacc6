// The preferences document: its writer and its reader over the values of
// PrefsData. The preferences object calls both under its lock, on the
// thread of the load or save; they change nothing but the document and the
// data they are given, the context's collaborators and the process-wide
// settings that follow the preferences (forex lot size and lots, the time
// display zone, the price-warning box's do-not-show-again status).
#pragma once
#include <functional>
#include <string>

#include "PrefsData.h"

class CExtensibleMarkupLanguageDocument;
class CZorMATGroups;
class MatGroupEvents;
struct IZorAccountsMRU;

// What the document needs besides the preference values.
struct PrefsDocContext {
  // The accounts collection's list of recently used accounts, kept in the
  // document; null when the session has no order client.
  IZorAccountsMRU* accountsMru = nullptr;
  // The name of the house route, which former house route codes become.
  std::string brandedRoute;
  // The session's group collection, which the multi-account section holds;
  // null: the section is written empty and read into nothing.
  CZorMATGroups* groups = nullptr;
  // Gathers the events of the groups the reader adds, for the caller to
  // fire once it has left its lock; required when `groups` is set.
  MatGroupEvents* groupEvents = nullptr;
  // Told each chart template the reader stores, in document order.
  std::function<void(const std::string& name)> chartAdded;

  // The branded route of the installation and no collaborators.
  PrefsDocContext();
};

// Builds the document below a new "CZorPrefs" element of doc, its
// "Checksum" written as "00000000" for the file writer to stamp.
void WritePrefsDocument(CExtensibleMarkupLanguageDocument& doc, const PrefsData& data, const PrefsDocContext& context);

// Reads a parsed document into data; rawText is the document's text as
// received (or as the parsed cache file renders), where the chart templates
// are found. False, with nothing read, when the document has no
// "CZorPrefs" element; the reason is logged.
bool ReadPrefsDocument(const CExtensibleMarkupLanguageDocument& doc, const std::string& rawText, PrefsData& data,
                       const PrefsDocContext& context);
