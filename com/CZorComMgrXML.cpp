// The XML document helpers that the settings objects store their documents with.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "CZorComMgr.h"
#include "zddll.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "zorcommon/DataPath.h"
#include "zorcommon/XMLChecksum.h"

namespace {
std::string PathOf(const char* file) {
  std::string name = file ? file : "";
  return name.find('/') == std::string::npos ? GetDataPath(name.c_str()) : name;
}
}  // namespace

unsigned CZorComMgr::WriteXMLDocToFileAndCString(CExtensibleMarkupLanguageDocument& doc, const char* file,
                                                 std::string* copy, BOOL checksum) {
  const std::string path = PathOf(file);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    zd_sev_msg(ZD_CRITICAL, "Error 0x%x while attempting to create %s", static_cast<unsigned>(errno), path.c_str());
    return 0;
  }
  std::string bytes = doc.Render();
  zd_sev_msg(ZD_TRACE, "CZorComMgr::WriteXMLDocToFileAndCString: writing %s to local file len=%d", path.c_str(),
             static_cast<int>(bytes.size()));
  unsigned value = 1;
  if (checksum) {
    value = CalcChecksum(bytes.data(), bytes.size());
    static constexpr char kTag[] = "<Checksum>";
    size_t at = bytes.find(kTag);
    if (at != std::string::npos && at + sizeof kTag - 1 + 8 <= bytes.size()) {
      char digits[9];
      std::snprintf(digits, sizeof digits, "%08x", value);
      bytes.replace(at + sizeof kTag - 1, 8, digits, 8);
    }
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) {
    zd_sev_msg(ZD_CRITICAL, "Error 0x%x while attempting to create %s", static_cast<unsigned>(errno), path.c_str());
    return 0;
  }
  if (copy) *copy = bytes;
  return value;
}

BOOL CZorComMgr::ReadXMLDocFromFile(const char* file, CExtensibleMarkupLanguageDocument& doc, unsigned*) {
  const std::string path = PathOf(file);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    zd_sev_msg(ZD_CRITICAL, "Error 0x%x while opening %s", static_cast<unsigned>(errno), path.c_str());
    return FALSE;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    zd_sev_msg(ZD_CRITICAL, "Error 0x%x while reading from %s", static_cast<unsigned>(errno), path.c_str());
    return FALSE;
  }
  if (bytes.empty()) {
    zd_sev_msg(ZD_CRITICAL, "Error: Zero length %s, nothing to parse", path.c_str());
    return FALSE;
  }
  if (!CDataParser::Parse(bytes.data(), bytes.size(), doc)) {
    zd_sev_msg(ZD_CRITICAL, "Error parsing %s", path.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CZorComMgr::ReadXMLDocFromString(const char* text, CExtensibleMarkupLanguageDocument& doc) {
  const size_t length = text ? std::strlen(text) : 0;
  if (length == 0) {
    zd_sev_msg(ZD_CRITICAL, "Error: Zero length XML string, nothing to parse");
    return FALSE;
  }
  zd_sev_msg(ZD_TRACE, "CZorComMgr::ReadXMLDocFromCString, parsing xml string, len=%d", static_cast<int>(length));
  if (!CDataParser::Parse(text, length, doc)) {
    zd_sev_msg(ZD_CRITICAL, "Error parsing %s", "XML string");
    return FALSE;
  }
  return TRUE;
}
