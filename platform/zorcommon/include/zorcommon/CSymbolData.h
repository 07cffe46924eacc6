// CSymbolData: the symbol data the permission server sends (an XML document
// kept in memory and cached per user in the data folder). One instance per
// process; every member may be called from any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "win/wintypes.h"

struct QUOTERECORD;

class ZOR_PLATFORM_API CSymbolData {
 public:
  static CSymbolData& GetStaticInstance();

  void SetUserName(const char* user);
  // "<user>-ZorSymbolData.xml" in the data folder ("ZorSymbolData.xml"
  // before a user is known).
  std::string GetXMLFilePath() const;
  // The checksum of the cache file (GetXMLFileChecksum), 0 without one.
  uint32_t GetXMLFileChecksum() const;
  // Keeps the document and writes the cache file; false for an empty text
  // or a file that cannot be written (the document is kept even then).
  bool WriteXML(const char* xml);
  // Reads the cache file into memory; false when there is none.
  bool LoadXML();
  // The forex symbols of the document (elements with Type="FX"), in document
  // order; false when there is no document or it cannot be parsed.
  bool GetAllForexSymbols(std::vector<std::string>& out) const;

  // The spot rate that serves a currency pair ("USD/CAD") until a quote
  // gives one; GetDefaultSpotRate answers 0 for a pair without one.
  void SetDefaultSpotRate(const char* pair, double rate);
  double GetDefaultSpotRate(const char* pair) const;

  // Reference data of the document's symbols, for buying power. A symbol
  // element may carry IntradayMargin (a future root's margin per contract)
  // and Currency (the currency it trades in; "USD" when absent).
  //
  // The intraday margin of the longest future root (Type="FUT") the symbol
  // starts with; 0 when none is known.
  double GetIntradayMarginForFutureRoot(const char* symbol) const;
  // The overnight margin per contract (OvernightMargin) of the longest
  // future root the symbol starts with; 0 when none is known.
  double GetOvernightMarginForFutureRoot(const char* symbol) const;
  // The listed forex pair (Type="FX") of the two currencies, either way
  // round ("EUR/USD" for EUR and USD, or USD and EUR); false when none.
  bool GetProperForexSymbol(const char* first, const char* second, std::string& pair) const;
  // What a buying power in `currency` is divided by to express it in the
  // symbol's currency: the spot rate "<symbol currency>/<currency>" (or the
  // reciprocal of the reverse pair's); 1.0 for the same currency or an
  // unknown rate.
  double GetSpotMultiplier(const char* symbol, const char* currency) const;
  // The least number of decimals of the symbol's price texts: the Decimals
  // attribute of the symbol's element, else of the longest future root it
  // starts with; 2 when neither has one.
  int GetMinNumDecimalPlaces(const char* symbol) const;
  // The price step of the longest future root the symbol starts with (its
  // Increment attribute); 0 when none is known.
  double GetIncrementForFutureRoot(const char* symbol) const;
  // The decimal places of one pip of a forex pair: the PipPlaces attribute
  // of its element; 0 when the document has none for it.
  int GetForexPipPlaces(const char* symbol) const;
  // The same for the pair of a quote: the document's value for the record's
  // symbol, else, when the record carries a price, 2 for a pair quoted in
  // yen and 4 for any other; 0 for a record without a quote (null symbol).
  int GetForexPipPlaces(const QUOTERECORD* record) const;

  // Forgets the document, the user and the spot rates (tests).
  void Reset();
};
