// _DStockChartX: the symbol, the properties and objects XML, the user data
// and the chart files.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "CStockChartX.h"
#include "chart_xml.h"
#include "member_entry.h"

using namespace stockchart;

namespace {
// Writes through out without a check, so callers run SCX_OUT first. The string then belongs to the
// caller, as usual in COM.
HRESULT Text(const std::string& text, BSTR* out) {
  *out = ZorBstrFromUtf8(std::string_view(text));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Written beside the file and renamed over it, so a failed write leaves
// the old file whole.
Status WriteFile(const std::string& path, const std::string& content) {
  if (path.empty()) return Status::Bad("No file name");
  // Kept in the same directory, so the rename does not cross file systems: chart.xml is first
  // written as chart.xml.tmp.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    // Pushes buffered text out now, so that an error such as a full disk shows in the stream state
    // tested next.
    out.flush();
    if (!out) {
      // Saved first, because std::remove may overwrite errno before the message is built.
      const int error = errno;
      std::remove(temporary.c_str());
      return Status::Bad("Cannot write " + path + ": " + std::strerror(error), E_FAIL);
    }
  }
  // Runs after the block above has closed the stream, so the complete file is what gets renamed.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    return Status::Bad("Cannot write " + path + ": " + std::strerror(error), E_FAIL);
  }
  return Status::Fine();
}

Status ReadFile(const std::string& path, std::string* content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Bad("Cannot read " + path + ": " + std::strerror(errno), E_FAIL);
  std::ostringstream all;
  // An empty file inserts nothing and sets the fail bit on all; that is not tested, so the result
  // is an empty string with a good status. raw_LoadFile turns such content away.
  all << in.rdbuf();
  *content = all.str();
  return Status::Fine();
}
}  // namespace

HRESULT CStockChartX::get_Symbol(BSTR* value) {
  SCX_ENTER("get_Symbol");
  SCX_OUT(value);
  return Text(m_model.symbol, value);
}

HRESULT CStockChartX::put_Symbol(BSTR value) {
  SCX_ENTER("put_Symbol", value);
  m_model.symbol = ZorUtf8FromBstr(value);
  m_model.Touch();
  Changed();
  return S_OK;
}

// Shared by raw_LoadFile and put_PropertiesXML, which have logged the call already.
HRESULT CStockChartX::ApplyPropertiesXml(const std::string& text) {
  std::vector<std::string> removed;
  const Status applied = xml::ApplyPropertiesXml(m_model, text, &removed);
  // A refusal returns before the drawing tool is cancelled and before any event is raised.
  if (!applied.Ok()) return Answer(applied);
  m_tools.Cancel();
  Changed();
  // Comes last, so sinks hear of the removed series when the new properties are in place and the
  // tool is cancelled.
  FireRemoved(removed);
  return S_OK;
}

HRESULT CStockChartX::raw_SaveFile(BSTR path) {
  SCX_ENTER("SaveFile", path);
  return Answer(WriteFile(ZorUtf8FromBstr(path), xml::PropertiesXml(m_model)));
}

HRESULT CStockChartX::raw_LoadFile(BSTR path) {
  SCX_ENTER("LoadFile", path);
  std::string content;
  if (Status read = ReadFile(ZorUtf8FromBstr(path), &content); !read.Ok()) return Answer(read);
  // Blank content gets its own message naming the file, instead of reaching the XML code.
  // put_PropertiesXML has no such test.
  if (content.find_first_not_of(" \t\r\n") == std::string::npos)
    return Answer(Status::Bad(ZorUtf8FromBstr(path) + " holds no chart", E_FAIL));
  return ApplyPropertiesXml(content);
}

HRESULT CStockChartX::get_PropertiesXML(BSTR* value) {
  SCX_ENTER("get_PropertiesXML");
  SCX_OUT(value);
  return Text(xml::PropertiesXml(m_model), value);
}

HRESULT CStockChartX::put_PropertiesXML(BSTR value) {
  SCX_ENTER("put_PropertiesXML", value);
  return ApplyPropertiesXml(ZorUtf8FromBstr(value));
}

HRESULT CStockChartX::get_PropertiesObjectsXML(BSTR* value) {
  SCX_ENTER("get_PropertiesObjectsXML");
  SCX_OUT(value);
  return Text(xml::ObjectsXml(m_model), value);
}

HRESULT CStockChartX::put_PropertiesObjectsXML(BSTR value) {
  SCX_ENTER("put_PropertiesObjectsXML", value);
  // The answer is kept while Changed() runs, so the chart is refreshed on failure as well as on
  // success.
  const HRESULT hr = Answer(xml::ApplyObjectsXml(m_model, ZorUtf8FromBstr(value)));
  Changed();
  return hr;
}

HRESULT CStockChartX::get_UserData(BSTR* value) {
  SCX_ENTER("get_UserData");
  SCX_OUT(value);
  return Text(m_model.userData, value);
}

// Just stores the text: unlike put_Symbol it calls neither Touch() nor Changed().
HRESULT CStockChartX::put_UserData(BSTR value) {
  SCX_ENTER("put_UserData", value);
  m_model.userData = ZorUtf8FromBstr(value);
  return S_OK;
}

HRESULT CStockChartX::get_SaveData(VARIANT_BOOL* value) {
  SCX_ENTER("get_SaveData");
  SCX_OUT(value);
  *value = ScxBool(m_model.saveData);
  return S_OK;
}

HRESULT CStockChartX::put_SaveData(VARIANT_BOOL value) {
  SCX_ENTER("put_SaveData", value);
  m_model.saveData = value != VARIANT_FALSE;
  return S_OK;
}
