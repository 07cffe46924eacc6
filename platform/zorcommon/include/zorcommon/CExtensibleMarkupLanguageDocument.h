// CExtensibleMarkupLanguageDocument: an XML document held in memory, read
// from and rendered to bytes (on pugixml). CDataParser: reads bytes into a
// document. A document is used by one thread at a time.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "win/wintypes.h"

class ZOR_PLATFORM_API CExtensibleMarkupLanguageDocument {
 public:
  CExtensibleMarkupLanguageDocument();
  ~CExtensibleMarkupLanguageDocument();
  CExtensibleMarkupLanguageDocument(const CExtensibleMarkupLanguageDocument&) = delete;
  CExtensibleMarkupLanguageDocument& operator=(const CExtensibleMarkupLanguageDocument&) = delete;

  // Replaces the content; false (and an empty document) when the bytes are
  // not well-formed XML.
  bool Parse(const char* bytes, size_t length);
  // The document as text on one line, without indentation: line ends inside
  // text and attribute values are written as character references, so the
  // text can travel as one value of a line-based message and reads back the
  // same.
  std::string Render() const;
  bool IsEmpty() const;
  // The name of the document element; empty without one.
  std::string RootName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

class ZOR_PLATFORM_API CDataParser {
 public:
  static bool Parse(const char* bytes, size_t length, CExtensibleMarkupLanguageDocument& doc) {
    return doc.Parse(bytes, length);
  }
};
