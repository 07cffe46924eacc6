#include "zorcommon/CExtensibleMarkupLanguageDocument.h"

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

struct CExtensibleMarkupLanguageDocument::Impl {
  pugi::xml_document doc;
};

CExtensibleMarkupLanguageDocument::CExtensibleMarkupLanguageDocument() : m_impl(std::make_unique<Impl>()) {}
CExtensibleMarkupLanguageDocument::~CExtensibleMarkupLanguageDocument() = default;

bool CExtensibleMarkupLanguageDocument::Parse(const char* bytes, size_t length) {
  m_impl->doc.reset();
  if (!bytes) return false;
  pugi::xml_parse_result result =
      m_impl->doc.load_buffer(bytes, length, pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
  if (!result || !m_impl->doc.document_element()) {
    m_impl->doc.reset();
    return false;
  }
  return true;
}

namespace {
bool HoldsLineEnd(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }
}  // namespace

std::string CExtensibleMarkupLanguageDocument::Render() const {
  // Only text can hold a line end: attribute values are written with their
  // line ends as character references, and between elements nothing is
  // written. A CDATA section cannot carry a reference, so one holding a line
  // end is written as ordinary text, which reads back the same.
  auto cdataWithLineEnd = [](pugi::xml_node n) { return n.type() == pugi::node_cdata && HoldsLineEnd(n.value()); };
  const pugi::xml_document* doc = &m_impl->doc;
  pugi::xml_document plain;
  if (doc->find_node(cdataWithLineEnd)) {
    plain.reset(*doc);
    while (pugi::xml_node cdata = plain.find_node(cdataWithLineEnd)) {
      cdata.parent().insert_child_before(pugi::node_pcdata, cdata).set_value(cdata.value());
      cdata.parent().remove_child(cdata);
    }
    doc = &plain;
  }
  std::ostringstream out;
  doc->save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  const std::string raw = out.str();
  std::string text;
  text.reserve(raw.size());
  for (char c : raw) {
    if (c == '\n')
      text += "&#10;";
    else if (c == '\r')
      text += "&#13;";
    else
      text += c;
  }
  return text;
}

bool CExtensibleMarkupLanguageDocument::IsEmpty() const { return !m_impl->doc.first_child(); }

std::string CExtensibleMarkupLanguageDocument::RootName() const { return m_impl->doc.document_element().name(); }
