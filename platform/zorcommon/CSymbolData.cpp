#include "zorcommon/CSymbolData.h"

#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "zddll.h"
#include "zorcommon/DataPath.h"
#include "zorcommon/XMLChecksum.h"

namespace {
struct State {
  std::mutex lock;
  std::string user;
  std::string xml;
  std::map<std::string, double> spotRates;
};
State& S() {
  static State state;
  return state;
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
  return GetDataPath(((user.empty() ? "" : user + "-") + "ZorSymbolData.xml").c_str());
}

uint32_t CSymbolData::GetXMLFileChecksum() const { return ::GetXMLFileChecksum(GetXMLFilePath().c_str()); }

bool CSymbolData::WriteXML(const char* xml) {
  if (!xml || !*xml) return false;
  {
    std::lock_guard<std::mutex> guard(S().lock);
    S().xml = xml;
  }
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
  if (text.empty()) return false;
  std::lock_guard<std::mutex> guard(S().lock);
  S().xml = std::move(text);
  return true;
}

bool CSymbolData::GetAllForexSymbols(std::vector<std::string>& out) const {
  std::string xml;
  {
    std::lock_guard<std::mutex> guard(S().lock);
    xml = S().xml;
  }
  if (xml.empty()) return false;
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return false;
  out.clear();
  for (pugi::xpath_node n : doc.select_nodes("//*[@Type='FX'][@Name]")) out.emplace_back(n.node().attribute("Name").value());
  return true;
}

void CSymbolData::Reset() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().user.clear();
  S().xml.clear();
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
