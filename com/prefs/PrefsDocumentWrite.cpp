// The preferences document's writer.
#include <string>

#include "MatGroupEvents.h"
#include "MatGroupsSection.h"
#include "PrefsDocument.h"
#include "PrefsSections.h"
#include "PrefsTables.h"
#include "PrefsText.h"
#include "com/atlbstr.h"
#include "idl/zororders.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CXMLArchive.h"
#include "zorcommon/NumberText.h"

// The pointers stay null through their own initialisers; with them null, the reader skips the
// group section and only keeps the account list as text.
PrefsDocContext::PrefsDocContext() : brandedRoute(CBrandedResources::GetZORXName()) {}

namespace {

// Puts the comma before every value but the first, giving for example "1000,1,1,10000", the form
// that ReadTypeLists splits by position.
template <class Array, class Text>
std::string Joined(const Array& values, Text text) {
  std::string joined;
  for (size_t t = 0; t < values.size(); ++t) joined += (t ? "," : "") + text(values[t]);
  return joined;
}

void WriteTypeLists(CXMLArchive& ar, const PrefsData& d) {
  for (const PrefsTypeListRow& row : PrefsTypeLists()) {
    // The atomic is taken by reference, as it cannot be copied, and loaded once for its text.
    const std::string text = row.words ? Joined(d.*row.words, [](const PrefsData::Word& w) { return ZorLongText(w.load()); })
                                       : Joined(d.*row.reals, [](double v) { return ZorGText(v); });
    ar.Write(row.element, std::string_view(text));
  }
}

// Walks the same table as ReadValues, so a row added there is both saved and loaded. Every row is
// written; the conditions onlyWithWide and zeroWhenMissing matter to the reader alone.
void WriteValues(CXMLArchive& ar, const PrefsData& d) {
  for (const PrefsValueRow& row : PrefsValues()) {
    if (row.word)
      ar.Write(row.element, (d.*row.word).load());
    else if (row.real)
      ar.Write(row.element, d.*row.real);
    else
      ar.Write(row.element, d.fxSpreadLimit[static_cast<size_t>(row.spread)]);
  }
}

void WriteColoursStringsAndFonts(CXMLArchive& ar, const PrefsData& d) {
  // All colours are written, changed or not. The reader depends on it: the presence of the
  // colorMatRootText element marks the full layout.
  for (int i = 0; i < PrefsData::kColors; ++i) ar.Write(PrefsNumbered("Color", i).c_str(), d.colors[i].load());
  for (int i = 0; i < PrefsData::kStrings; ++i)
    ar.Write(PrefsNumbered("StringData", i).c_str(), std::string_view(d.strings[static_cast<size_t>(i)]));
  for (int i = 0; i < PrefsData::kFonts; ++i) {
    std::string text;
    const CCachedFont* font = d.fonts.GetAt(i);
    // A default font, an empty entry or a font that gives no description is left out. On loading,
    // the reader then takes the text from DefaultFontText or leaves the entry alone.
    if (!d.fonts.IsDefaultFont(i) && font && font->GetFontInfo(text))
      ar.Write(PrefsNumbered("Font", i).c_str(), std::string_view(text));
  }
}

// The accounts collection's list when there is one, else the list last read.
std::string AccountsMru(const PrefsData& d, const PrefsDocContext& context) {
  std::string text = d.acctMru;
  CComBSTR list;
  // If the call fails, the text last read stays in use, so the saved accounts are not lost.
  if (context.accountsMru && SUCCEEDED(context.accountsMru->get_SavedList(&list))) text = ZorUtf8FromBstr(list);
  for (char& c : text)
    if (c == ';') c = ':';
  return text;
}

// Always with an end tag, directly followed by the chart section, where the
// reader looks for the chart templates.
void WriteGroups(CXMLArchive& ar, const PrefsDocContext& context) {
  MatGroupEvents none;  // writing changes no group
  SerializeMatGroups(ar, "MatGroups", nullptr, context.groups, none);
}

}  // namespace

void WritePrefsDocument(CExtensibleMarkupLanguageDocument& doc, const PrefsData& d, const PrefsDocContext& context) {
  CExtensibleMarkupLanguageElement root = CExtensibleMarkupLanguageElement::NewElement(
      doc.GetRootElement(), CExtensibleMarkupLanguageElement::kElementNode, nullptr);
  root.SetName("CZorPrefs");
  CXMLArchive ar;
  // Attaches the archive to the root element; the writes that follow add their elements below it.
  ar.WriteTo(root);
  ar.Write("Checksum", std::string_view("00000000"));
  WriteTypeLists(ar, d);
  WriteValues(ar, d);
  WriteColoursStringsAndFonts(ar, d);
  WriteWatchArray(ar, d.watchlists, "Watchlists");
  WriteWatchArray(ar, d.fxBoards, "FXBoards");
  ar.Write("AcctMRU", std::string_view(AccountsMru(d, context)));
  std::string monitored;
  // Every code is followed by a bar, the last one too: "ABCD|EFGH|". The reader splits at the same
  // character.
  for (const std::string& mmid : d.monitoredMMIDs) monitored += mmid + "|";
  ar.Write("MonitoredMMID", std::string_view(monitored));
  d.markets.Write(ar, "MarketInfoMap");
  WriteGroups(ar, context);
  WriteChartSection(ar, d.chartTemplates);
}
