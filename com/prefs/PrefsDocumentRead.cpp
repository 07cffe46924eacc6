// The preferences document's reader and the checks after reading.
#include <cmath>
#include <string>
#include <vector>

#include "MatGroupsSection.h"
#include "PrefsDocument.h"
#include "PrefsSections.h"
#include "PrefsTables.h"
#include "PrefsText.h"
#include "com/atlbstr.h"
#include "idl/zororders.h"
#include "zddll.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/CXMLArchive.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/ForexLotSize.h"
#include "zorcommon/NumberText.h"

namespace {

// Both the largest lot size accepted and the one that replaces an invalid value; SetInitialPrefs
// starts with the same number.
constexpr int32_t kDefaultLotSize = 10000;
// The do-not-show-again id of the order client's limit-price warning.
constexpr UINT kPriceWarningBox = 105;
// The colour whose presence tells the 103-colour layout from the older one
// of 86 colours.
constexpr int kFirstNewLayoutColour = colorMatRootText;
// An older document fills colours 0 .. 85 only; the later ones keep the values that the data
// already holds.
constexpr int kOldLayoutColours = 86;

// The FX board fonts that a document without them gets.
const char* DefaultFontText(int index) {
  switch (index) {
    case fontFXSymbol: return "Microsoft Sans Serif,700,0,0,0,0,240000";
    case fontFXBidAsk: return "Microsoft Sans Serif,400,0,0,0,0,120000";
    case fontFXHandle: return "Microsoft Sans Serif,400,0,0,0,0,142500";
    case fontFXPips: return "Arial,400,0,0,0,0,262500";
    case fontFXPosition: return "Microsoft Sans Serif,400,0,0,0,0,120000";
    default: return nullptr;
  }
}

// Each row fills either a whole-number list or a list of doubles. A short list changes only its
// leading types: "500,5" sets types 0 and 1 and leaves 2 and 3 as they were, while pieces beyond
// kTypes are ignored.
void ReadTypeLists(const CXMLArchive& ar, PrefsData& d) {
  std::vector<std::string> pieces;
  for (const PrefsTypeListRow& row : PrefsTypeLists()) {
    std::string text;
    if (!ar.Read(row.element, text)) continue;
    CTokenEx::Split(text, ",", pieces, false);
    for (size_t t = 0; t < pieces.size() && t < PrefsData::kTypes; ++t) {
      if (row.words)
        (d.*row.words)[t] = ZorTextToLong(pieces[t]);
      else
        (d.*row.reals)[t] = ZorTextToDouble(pieces[t]);
    }
  }
}

void ReadValues(const CXMLArchive& ar, PrefsData& d) {
  const bool hasWide = static_cast<bool>(ar.GetElement().FindChild("FXSMWide"));
  for (const PrefsValueRow& row : PrefsValues()) {
    // Without "FXSMWide" in the document these rows keep their current values, even if their own
    // elements are present.
    if (row.onlyWithWide && !hasWide) continue;
    if (row.word) {
      // The local variable is there because Read cannot fill an atomic. It starts with the value
      // that is to stand when the element is missing: 0 or the current one.
      int32_t value = row.zeroWhenMissing ? 0 : (d.*row.word).load();
      ar.Read(row.element, value);
      d.*row.word = value;
    } else if (row.real) {
      ar.Read(row.element, d.*row.real);
    } else {
      ar.Read(row.element, d.fxSpreadLimit[static_cast<size_t>(row.spread)]);
    }
  }
}

// A value outside first..last becomes fallback.
void Limit(PrefsData::Word& value, int32_t first, int32_t last, int32_t fallback) {
  if (value < first || value > last) value = fallback;
}

// Runs after both the lists and the single values are read, since it measures the forex quantities
// against the lot size.
void CheckValues(PrefsData& d) {
  const int32_t lot = d.forexLotSize;
  // Valid sizes are the multiples of 1000 from 1000 to 10000: 5000 passes, 2500 and 20000 are
  // reset.
  if (lot < 1000 || lot > kDefaultLotSize || lot % 1000 != 0) {
    zd_sev_msg(ZD_CRITICAL, "Warning: invalid ForexLotSize(%d), resetting to %d", lot, kDefaultLotSize);
    d.forexLotSize = kDefaultLotSize;
  }
  // Loaded again because the reset above may have changed it.
  const int32_t size = d.forexLotSize;
  if (d.spinQty[stForex] < size) d.spinQty[stForex] = size;
  if (d.defaultQty[stForex] < size) d.defaultQty[stForex] = size;
  // Below one lot the threshold jumps to ten: with a size of 10000, 5000 becomes 100000, but 10000
  // stays.
  if (d.quantityWarning[stForex] < size) d.quantityWarning[stForex] = 10 * size;
  Limit(d.tickerTimeFormat, 0, 2, 0);
  Limit(d.orderNotification, 0, 2, 0);
  Limit(d.alertNotification, 0, 2, 0);
  Limit(d.tickerMeterHistory, 5, 300, 30);
  Limit(d.positionsView, 0, 1, 0);
  // The fallback 2 lies outside the range on purpose of the result: a stored 2 fails the test and
  // becomes 2 again, as does any other stray number.
  Limit(d.optChainPutCall, 0, 1, 2);
  Limit(d.bookView, bvoNormal, bvoSummary, bvoNormal);
  Limit(d.timeZone, tzEastern, tzLocal, tzEastern);
}

// The settings of the process that follow the preferences.
void ApplyValues(PrefsData& d) {
  SetForexLotSize(d.forexLotSize);
  SetForexUseLots(d.forexUseLots);
  CZorDateTime::SetLocalDisplayFormat(d.timeZone == tzLocal);
  // A reference, so the limited and rounded percentage is also what the data keeps and the next
  // save writes.
  double& percent = d.priceWarningPercent;
  if (percent < -100) percent = -100;
  if (percent > 100) percent = 100;
  // Rounds halves upwards: 2.5 becomes 3 and -2.5 becomes -2. A value such as 0.4 becomes 0, which
  // counts as switched off below.
  percent = std::floor(percent + 0.5);
  // A negative percentage is a warning the user switched off.
  CHookedMsgBox::SetDoNotAgainMessageStatus(kPriceWarningBox, percent > 0 ? 1 : 0);
}

void ReadColoursStringsAndFonts(const CXMLArchive& ar, PrefsData& d) {
  const bool newLayout = static_cast<bool>(ar.GetElement().FindChild(PrefsNumbered("Color", kFirstNewLayoutColour).c_str()));
  const int colours = newLayout ? PrefsData::kColors : kOldLayoutColours;
  for (int i = 0; i < colours; ++i) {
    uint32_t colour = d.colors[i];
    ar.Read(PrefsNumbered("Color", i).c_str(), colour);
    d.colors[i] = colour;
  }
  for (int i = 0; i < PrefsData::kStrings; ++i)
    ar.Read(PrefsNumbered("StringData", i).c_str(), d.strings[static_cast<size_t>(i)]);
  for (int i = 0; i < PrefsData::kFonts; ++i) {
    std::string text;
    if (!ar.Read(PrefsNumbered("Font", i).c_str(), text)) {
      const char* fallback = DefaultFontText(i);
      // Other fonts without an element keep the entry that the cache already has.
      if (!fallback) continue;
      text = fallback;
    }
    auto* font = new CCachedFont(text);
    // A text that yields no font is replaced by the cache's default; the failed object is deleted
    // here, before its pointer is overwritten.
    if (!font->HasFont()) {
      delete font;
      font = d.fonts.GetDefaultFont();
    }
    d.fonts.SetAt(i, font);
  }
}

void ReadAccountsAndMarketMakers(const CXMLArchive& ar, PrefsData& d, const PrefsDocContext& context) {
  std::string mru;
  ar.Read("AcctMRU", mru);
  // Undoes the exchange made by AccountsMru when saving: "A:B" in the document is "A;B" in memory.
  for (char& c : mru)
    if (c == ':') c = ';';
  d.acctMru = mru;
  // An empty list is not handed over, so the collection then keeps what it has.
  if (!mru.empty() && context.accountsMru) {
    CComBSTR list(mru);
    context.accountsMru->put_SavedList(list);
  }
  std::string monitored;
  ar.Read("MonitoredMMID", monitored);
  PrefsReplaceAll(monitored, "ISLD", "INET");  // the former code of that market maker
  CTokenEx::Split(monitored, "|", d.monitoredMMIDs, false);
}

void ReadGroups(const CXMLArchive& ar, const PrefsDocContext& context) {
  if (!context.groups || !context.groupEvents) return;
  // SerializeMatGroups serves both directions and needs an archive it may change, hence the copy
  // of the const one.
  CXMLArchive reader = ar;
  SerializeMatGroups(reader, "MatGroups", nullptr, context.groups, *context.groupEvents);
}

}  // namespace

bool ReadPrefsDocument(const CExtensibleMarkupLanguageDocument& doc, const std::string& rawText, PrefsData& d,
                       const PrefsDocContext& context) {
  if (doc.IsEmpty()) {
    zd_msg(ZD_CRITICAL, "Error parsing zorprefs xml: nonexistent root");
    return false;
  }
  CExtensibleMarkupLanguageElement root = doc.GetRootElement().FindChild("CZorPrefs");
  if (!root) {
    zd_msg(ZD_CRITICAL, "Error parsing zorprefs. Cannot find CZorPrefs element.");
    return false;
  }
  CXMLArchive ar;
  ar.ReadFrom(root);
  ReadTypeLists(ar, d);
  ReadValues(ar, d);
  // The checks come before ApplyValues, so that the process-wide lot size is never set from an
  // invalid number in the document.
  CheckValues(d);
  ApplyValues(d);
  ReadColoursStringsAndFonts(ar, d);
  d.watchlists = ReadWatchArray(ar, "Watchlists");
  d.fxBoards = ReadWatchArray(ar, "FXBoards");
  // A document without boards gets this one, so FX boards are never empty after a successful read;
  // watch lists may be.
  if (d.fxBoards.empty()) d.fxBoards.push_back({"FX Board1", "EUR/USD,USD/JPY,GBP/USD,USD/CHF,EUR/CHF,AUD/USD"});
  ReadAccountsAndMarketMakers(ar, d, context);
  d.markets.Read(ar, "MarketInfoMap", context.brandedRoute);
  ReadGroups(ar, context);
  ReadChartTemplates(KeptChartText(rawText), d.chartTemplates, context.chartAdded);
  return true;
}
