// CXMLArchive: values written as, or read from, the child elements of one
// element of a document: the child's name is the key, its text the value.
// Numbers are written in the C locale's form whatever the process locale
// (whole numbers in decimal, doubles as the shortest text that reads back
// the same) and read as atol and atof read them. An archive is used by the
// thread that uses its document.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "zorcommon/CExtensibleMarkupLanguageDocument.h"

class ZOR_PLATFORM_API CXMLArchive {
 public:
  // Binds the archive for writing below the element.
  void WriteTo(CExtensibleMarkupLanguageElement element);
  // Binds the archive for reading below the element.
  void ReadFrom(CExtensibleMarkupLanguageElement element);
  bool IsStoring() const { return m_storing; }
  CExtensibleMarkupLanguageElement GetElement() const { return m_element; }

  // Each appends a child element of that name holding the value and
  // answers it (a null handle when the archive is not bound).
  CExtensibleMarkupLanguageElement Write(const char* name, std::string_view value);
  CExtensibleMarkupLanguageElement Write(const char* name, int32_t value);
  CExtensibleMarkupLanguageElement Write(const char* name, uint32_t value);
  CExtensibleMarkupLanguageElement Write(const char* name, double value);
  // A child whose content is the XML text as it stands; when the text is
  // not well-formed content the child stays empty and the answer is null.
  CExtensibleMarkupLanguageElement WriteRaw(const char* name, std::string_view xml);

  // Each finds the first child of that name and converts its text into the
  // value; without such a child it answers a null handle and leaves the
  // value unchanged.
  CExtensibleMarkupLanguageElement Read(const char* name, std::string& value) const;
  CExtensibleMarkupLanguageElement Read(const char* name, int32_t& value) const;
  CExtensibleMarkupLanguageElement Read(const char* name, uint32_t& value) const;
  CExtensibleMarkupLanguageElement Read(const char* name, double& value) const;

 private:
  CExtensibleMarkupLanguageElement m_element;
  bool m_storing = false;
};
