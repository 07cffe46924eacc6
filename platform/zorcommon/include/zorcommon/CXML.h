// CXML: a cursor over an XML text of its own. It has a main position among
// the elements of one level below a parent element, and a child position
// among the elements below the main position. It reads a document and
// builds one (elements, their text and attributes), and gives the whole
// text back without a prolog. CXMLInto keeps the cursor inside its main
// position for a scope. Used by one thread at a time.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "win/wintypes.h"

class ZOR_PLATFORM_API CXML {
 public:
  CXML();
  ~CXML();
  CXML(const CXML&) = delete;
  CXML& operator=(const CXML&) = delete;

  // Parses the text; the cursor stands before its first top-level element.
  // False (and an empty document) when the text is not well-formed.
  bool SetDoc(std::string_view text);
  // Moves the main position to the next element of that name (any name for
  // null) after it at its level; false, and no move, when there is none.
  bool FindElem(const char* name = nullptr);
  // Moves the child position likewise among the main position's children.
  bool FindChildElem(const char* name = nullptr);
  // Into the main position: it becomes the parent, the child position the
  // main position. False without a main position.
  bool IntoElem();
  // Back out: the parent becomes the main position. False at the top.
  bool OutOfElem();
  // The text of the main position and of the child position; empty without one.
  std::string GetData() const;
  std::string GetChildData() const;
  // An attribute of the main position; empty without it or without one.
  std::string GetAttrib(const char* name) const;

  // The document as text: no prolog, no indentation.
  std::string GetDoc() const;
  // A new element (with `data` as its text) after the main position, or at
  // the end of its level without one; it becomes the main position. At the
  // top of the document there is room for one element only: false then.
  bool AddElem(const char* name, std::string_view data = {});
  // A new last child of the main position; it becomes the child position.
  // False without a main position.
  bool AddChildElem(const char* name, std::string_view data = {});
  // An attribute of the main position (an existing one takes the new
  // value); false without a main position.
  bool AddAttrib(const char* name, std::string_view value);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Enters the cursor's main position for the helper's life, when it has one.
class CXMLInto {
 public:
  explicit CXMLInto(CXML& xml) : m_xml(xml), m_in(xml.IntoElem()) {}
  ~CXMLInto() {
    if (m_in) m_xml.OutOfElem();
  }
  CXMLInto(const CXMLInto&) = delete;
  CXMLInto& operator=(const CXMLInto&) = delete;

 private:
  CXML& m_xml;
  bool m_in;
};
