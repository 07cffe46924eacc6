#include "zorcommon/CExtensibleMarkupLanguageDocument.h"

#include <pugixml.hpp>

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

std::string CExtensibleMarkupLanguageDocument::Render() const {
  std::ostringstream out;
  m_impl->doc.save(out, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

bool CExtensibleMarkupLanguageDocument::IsEmpty() const { return !m_impl->doc.first_child(); }

std::string CExtensibleMarkupLanguageDocument::RootName() const { return m_impl->doc.document_element().name(); }
