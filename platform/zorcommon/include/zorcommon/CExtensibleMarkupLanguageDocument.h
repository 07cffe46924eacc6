// CExtensibleMarkupLanguageDocument: an XML document held in memory, read
// from and rendered to bytes (on pugixml). CExtensibleMarkupLanguageElement:
// a handle to one node of a document, valid while the document holds the
// node. CDataParser: reads bytes into a document. A document and its
// handles are used by one thread at a time.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "win/wintypes.h"

class CExtensibleMarkupLanguageDocument;

class ZOR_PLATFORM_API CExtensibleMarkupLanguageElement {
 public:
  static constexpr int kElementNode = 4;

  CExtensibleMarkupLanguageElement() = default;
  explicit operator bool() const { return m_node != nullptr; }

  // Appends a new node of that type (only elements are made) below parent,
  // named name when it is not null; a null handle for another type or a
  // null parent.
  static CExtensibleMarkupLanguageElement NewElement(CExtensibleMarkupLanguageElement parent, int type,
                                                    const char* name);
  std::string GetName() const;
  void SetName(const char* name);
  // The first child element of that name; a null handle when none.
  CExtensibleMarkupLanguageElement FindChild(const char* name) const;
  // The first child element, and the next element after this one at its
  // level, whatever their names; a null handle when there is none.
  CExtensibleMarkupLanguageElement FirstChildElement() const;
  CExtensibleMarkupLanguageElement NextSiblingElement() const;
  // The element's text (the first text below it); empty when it has none.
  std::string GetText() const;
  // Replaces the element's content by the text, written with an end tag
  // also when the text is empty.
  void SetText(std::string_view text);
  // Replaces the content by XML written into the document text as it
  // stands (content holding a line end as the library writes it, on one
  // line); false (and nothing changed) when it is not well-formed content.
  bool SetRawContent(std::string_view xml);
  // The content below the element as XML text, and its replacement by such
  // text (false, and nothing changed, when it is not well-formed).
  std::string GetInnerXml() const;
  bool SetInnerXml(std::string_view xml);

 private:
  friend class CExtensibleMarkupLanguageDocument;
  CExtensibleMarkupLanguageElement(void* node, CExtensibleMarkupLanguageDocument* doc) : m_node(node), m_doc(doc) {}
  void Clear();
  void* m_node = nullptr;  // pugi::xml_node_struct
  CExtensibleMarkupLanguageDocument* m_doc = nullptr;
};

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
  // The document node, parent of the document element.
  CExtensibleMarkupLanguageElement GetRootElement() const;

 private:
  friend class CExtensibleMarkupLanguageElement;
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

class ZOR_PLATFORM_API CDataParser {
 public:
  static bool Parse(const char* bytes, size_t length, CExtensibleMarkupLanguageDocument& doc) {
    return doc.Parse(bytes, length);
  }
};
