/*
 * Packs named lists into one text, the content of a single document element, and unpacks them
 * again. A ":" ends each list and a "|" parts its name from its symbols, so a ":" inside either is
 * stored as "&col;" and put back only once the text has been split.
 */
#include <vector>

#include "PrefsSections.h"
#include "PrefsText.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/CXMLArchive.h"

namespace {
std::string Escaped(std::string text) {
  PrefsReplaceAll(text, ":", "&col;");
  return text;
}

std::string Unescaped(std::string text) {
  PrefsReplaceAll(text, "&col;", ":");
  return text;
}
}  // namespace

std::string WatchArrayText(const CWatchArray& lists) {
  std::string text;
  for (const WATCHLIST& list : lists) text += Escaped(list.name) + "|" + Escaped(list.symbols) + ":";
  return text;
}

// The order of the replacements matters: ",:F," goes before ":F,", which it contains, and "^:F"
// before "^,,,,", which it can leave behind, as "EUR^:F,,,," becomes "EUR^,,,," and then "EUR". A
// ":F," still left is escaped before the split, which would otherwise end the list there.
CWatchArray WatchArrayFromText(std::string text) {
  // Former forms of the board texts.
  PrefsReplaceAll(text, ",:F,", ",,");
  PrefsReplaceAll(text, "^:F", "^");
  PrefsReplaceAll(text, "^,,,,", "");
  PrefsReplaceAll(text, ":F,", "&col;F,");
  CWatchArray lists;
  std::vector<std::string> pieces, parts;
  CTokenEx::Split(text, ":", pieces);
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;  // the end of the last list
    CTokenEx::Split(piece, "|", parts);
    lists.push_back({Unescaped(parts[0]), parts.size() > 1 ? Unescaped(parts[1]) : std::string()});
  }
  return lists;
}

void WriteWatchArray(CXMLArchive& ar, const CWatchArray& lists, const char* element) {
  ar.Write(element, std::string_view(WatchArrayText(lists)));
}

CWatchArray ReadWatchArray(const CXMLArchive& ar, const char* element) {
  std::string text;
  ar.Read(element, text);
  return WatchArrayFromText(std::move(text));
}
