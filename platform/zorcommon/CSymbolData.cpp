/*
 * Holds the symbol XML document and answers questions about margins, decimals, pips and currency
 * conversion from it. The data sits in one process-wide State behind a mutex. WriteXML and LoadXML
 * install a document and drop the parsed catalogue; the next query that needs it parses the text
 * once and caches the result. The file name includes the user name, so SetUserName has to come
 * before loading or saving.
 */
#include "zorcommon/CSymbolData.h"

#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "com/bstr.h"
#include "idl/zorquotes.h"
#include "zddll.h"
#include "zorcommon/DataPath.h"
#include "zorcommon/XMLChecksum.h"

namespace {
// What buying power reads of each symbol element, parsed once per document.
struct SymbolEntry {
  std::string name, type, currency;
  double intradayMargin = 0.0;
  double overnightMargin = 0.0;
  double increment = 0.0;
  int decimals = -1;  // -1: not given
  int pipPlaces = 0;
};
using Catalogue = std::vector<SymbolEntry>;

// The mutex is not recursive: code that holds it must not call GetCatalogue, GetXMLFilePath,
// GetDefaultSpotRate or anything else that locks it, or the thread deadlocks.
struct State {
  std::mutex lock;
  std::string user;
  std::string xml;
  std::shared_ptr<const Catalogue> catalogue;  // of xml; null until asked for
  std::map<std::string, double> spotRates;
};
// Never destroyed: the order module's queue thread may still format a
// message while the process runs its exit handlers.
State& S() {
  static State* const state = new State;
  return *state;
}

void SetDocument(std::string xml) {
  std::lock_guard<std::mutex> guard(S().lock);
  S().xml = std::move(xml);
  // Dropped under the same lock that changes the text, so no query can pair the new text with the
  // old catalogue.
  S().catalogue.reset();
}

std::shared_ptr<const Catalogue> GetCatalogue() {
  std::lock_guard<std::mutex> guard(S().lock);
  // Parsing happens under the lock, so threads that ask at the same time share one parse.
  if (S().catalogue) return S().catalogue;
  auto catalogue = std::make_shared<Catalogue>();
  pugi::xml_document doc;
  if (!S().xml.empty() && doc.load_buffer(S().xml.data(), S().xml.size())) {
    // Takes elements at any depth that carry a Name attribute, in document order, which decides
    // the winner where a lookup stops at the first match.
    for (pugi::xpath_node n : doc.select_nodes("//*[@Name]")) {
      const pugi::xml_node node = n.node();
      SymbolEntry entry;
      entry.name = node.attribute("Name").value();
      entry.type = node.attribute("Type").value();
      entry.currency = node.attribute("Currency").as_string("USD");
      entry.intradayMargin = node.attribute("IntradayMargin").as_double(0.0);
      entry.overnightMargin = node.attribute("OvernightMargin").as_double(0.0);
      entry.decimals = node.attribute("Decimals").as_int(-1);
      entry.increment = node.attribute("Increment").as_double(0.0);
      entry.pipPlaces = node.attribute("PipPlaces").as_int(0);
      catalogue->push_back(std::move(entry));
    }
  }
  // An empty or malformed document caches an empty catalogue, so the failed parse is not repeated
  // until the text changes.
  S().catalogue = catalogue;
  return catalogue;
}
}  // namespace

CSymbolData& CSymbolData::GetStaticInstance() {
  static CSymbolData instance;
  return instance;
}

void CSymbolData::SetUserName(const char* user) {
  std::lock_guard<std::mutex> guard(S().lock);
  S().user = user ? user : "";
}

std::string CSymbolData::GetXMLFilePath() const {
  std::string user;
  {
    std::lock_guard<std::mutex> guard(S().lock);
    user = S().user;
  }
  // User "ann" gives "ann-ZorSymbolData.xml"; with no user the name has no prefix.
  return GetDataPath(((user.empty() ? "" : user + "-") + "ZorSymbolData.xml").c_str());
}

// Taken from the file on disk, which differs from the document in memory after a failed write.
uint32_t CSymbolData::GetXMLFileChecksum() const { return ::GetXMLFileChecksum(GetXMLFilePath().c_str()); }

bool CSymbolData::WriteXML(const char* xml) {
  if (!xml || !*xml) return false;
  // Memory is updated first: if the file cannot be written, false is returned but queries already
  // use the new document.
  SetDocument(xml);
  const std::string path = GetXMLFilePath();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!(out << xml) || !out.flush()) {
    zd_sev_msg(ZD_WARNING, "CSymbolData::WriteXML: unable to write %s", path.c_str());
    return false;
  }
  return true;
}

bool CSymbolData::LoadXML() {
  std::ifstream in(GetXMLFilePath(), std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file counts as a failure and leaves the current document in place.
  if (text.empty()) return false;
  SetDocument(std::move(text));
  return true;
}

bool CSymbolData::GetAllForexSymbols(std::vector<std::string>& out) const {
  std::string xml;
  {
    std::lock_guard<std::mutex> guard(S().lock);
    // Works on a copy so that the parse below runs without the lock.
    xml = S().xml;
  }
  if (xml.empty()) return false;
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return false;
  // The caller's list is replaced only once the document has parsed; a document without FX symbols
  // then gives an empty list and true.
  out.clear();
  for (pugi::xpath_node n : doc.select_nodes("//*[@Type='FX'][@Name]")) out.emplace_back(n.node().attribute("Name").value());
  return true;
}

void CSymbolData::Reset() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().user.clear();
  S().xml.clear();
  S().catalogue.reset();
  S().spotRates.clear();
}

void CSymbolData::SetDefaultSpotRate(const char* pair, double rate) {
  std::lock_guard<std::mutex> guard(S().lock);
  S().spotRates[pair ? pair : ""] = rate;
}

double CSymbolData::GetDefaultSpotRate(const char* pair) const {
  std::lock_guard<std::mutex> guard(S().lock);
  auto it = S().spotRates.find(pair ? pair : "");
  return it == S().spotRates.end() ? 0.0 : it->second;
}

namespace {
// The longest future root the symbol starts with, from `catalogue`; null when none.
const SymbolEntry* FutureRoot(const Catalogue& catalogue, const char* symbol) {
  const std::string_view wanted(symbol ? symbol : "");
  const SymbolEntry* best = nullptr;
  for (const SymbolEntry& entry : catalogue) {
    if (entry.type != "FUT" || entry.name.empty() || !wanted.starts_with(entry.name)) continue;
    // With roots "E" and "ES", the symbol "ESZ5" starts with both and gets "ES", whatever their
    // order in the document.
    if (!best || entry.name.size() > best->name.size()) best = &entry;
  }
  return best;
}
}  // namespace

double CSymbolData::GetIntradayMarginForFutureRoot(const char* symbol) const {
  // root points into the catalogue, so this shared_ptr must stay alive while root is used; another
  // thread may replace the document meanwhile.
  const std::shared_ptr<const Catalogue> catalogue = GetCatalogue();
  const SymbolEntry* root = FutureRoot(*catalogue, symbol);
  return root ? root->intradayMargin : 0.0;
}

double CSymbolData::GetOvernightMarginForFutureRoot(const char* symbol) const {
  const std::shared_ptr<const Catalogue> catalogue = GetCatalogue();
  const SymbolEntry* root = FutureRoot(*catalogue, symbol);
  return root ? root->overnightMargin : 0.0;
}

double CSymbolData::GetIncrementForFutureRoot(const char* symbol) const {
  const std::shared_ptr<const Catalogue> catalogue = GetCatalogue();
  const SymbolEntry* root = FutureRoot(*catalogue, symbol);
  return root ? root->increment : 0.0;
}

int CSymbolData::GetForexPipPlaces(const char* symbol) const {
  const std::string_view wanted(symbol ? symbol : "");
  if (wanted.empty()) return 0;
  for (const SymbolEntry& entry : *GetCatalogue())
    if (entry.type == "FX" && entry.name == wanted) return entry.pipPlaces;
  return 0;
}

int CSymbolData::GetForexPipPlaces(const QUOTERECORD* record) const {
  if (!record || !record->bstrSymbol) return 0;
  const std::string symbol = ZorUtf8FromBstr(record->bstrSymbol);
  // A result of 0 means the catalogue has no answer, and the pip is then worked out from the
  // symbol's form.
  if (const int known = GetForexPipPlaces(symbol.c_str())) return known;
  if (record->dAsk == 0 && record->dBid == 0 && record->dLast == 0) return 0;
  // A yen price has two digits fewer: its pip is the second decimal.
  const size_t slash = symbol.find('/');
  // Only the currency after the slash counts: "USD/JPY" compares from position 4 and gives 2,
  // while "JPY/USD" gives 4, as does a symbol without a slash.
  const bool yen = slash != std::string::npos && symbol.compare(slash + 1, 3, "JPY") == 0;
  return yen ? 2 : 4;
}

int CSymbolData::GetMinNumDecimalPlaces(const char* symbol) const {
  constexpr int kDefaultDecimals = 2;
  const std::string_view wanted(symbol ? symbol : "");
  const SymbolEntry* root = nullptr;
  for (const SymbolEntry& entry : *GetCatalogue()) {
    // An entry without decimals is passed over, so a shorter root that gives them beats a longer
    // one that does not.
    if (entry.decimals < 0 || entry.name.empty()) continue;
    // An exact name wins at once, even over a future root found earlier in the loop.
    if (entry.name == wanted) return entry.decimals;
    if (entry.type == "FUT" && wanted.starts_with(entry.name) && (!root || entry.name.size() > root->name.size()))
      root = &entry;
  }
  return root ? root->decimals : kDefaultDecimals;
}

bool CSymbolData::GetProperForexSymbol(const char* first, const char* second, std::string& pair) const {
  const std::string a(first ? first : ""), b(second ? second : "");
  if (a.empty() || b.empty()) return false;
  for (const SymbolEntry& entry : *GetCatalogue()) {
    if (entry.type != "FX") continue;
    // Either order matches, and the catalogue's own spelling is returned: "USD" and "EUR" give
    // "EUR/USD" if that is the listed name.
    if (entry.name == a + "/" + b || entry.name == b + "/" + a) {
      pair = entry.name;
      return true;
    }
  }
  return false;
}

double CSymbolData::GetSpotMultiplier(const char* symbol, const char* currency) const {
  const std::string wanted(symbol ? symbol : ""), account(currency ? currency : "");
  // A symbol missing from the catalogue is treated as priced in USD.
  std::string own = "USD";
  for (const SymbolEntry& entry : *GetCatalogue()) {
    if (entry.name == wanted) {
      own = entry.currency;
      break;
    }
  }
  if (account.empty() || own == account) return 1.0;
  const double direct = GetDefaultSpotRate((own + "/" + account).c_str());
  if (direct > 0.0) return direct;
  const double reverse = GetDefaultSpotRate((account + "/" + own).c_str());
  // The result multiplies an amount in the symbol's currency to give the account's. From EUR to
  // USD, a stored "EUR/USD" of 1.25 is used directly; if only "USD/EUR" 0.8 is stored, 1 / 0.8 =
  // 1.25. With neither rate the amount stays unconverted.
  return reverse > 0.0 ? 1.0 / reverse : 1.0;
}
