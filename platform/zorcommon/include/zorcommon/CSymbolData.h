// CSymbolData: the symbol data the permission server sends (an XML document
// kept in memory and cached per user in the data folder). One instance per
// process; every member may be called from any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "win/wintypes.h"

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

  // Forgets the document, the user and the spot rates (tests).
  void Reset();
};
