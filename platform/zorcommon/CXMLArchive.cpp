/*
 * Stores and loads named values as child elements of one XML element. WriteTo or ReadFrom attaches
 * that element and records the direction, which the Read and Write calls here do not check.
 * Numbers travel as text through the shared conversion helpers. Each call returns the child, so
 * the caller can test whether it was created or found.
 */
#include "zorcommon/CXMLArchive.h"

#include "zorcommon/NumberText.h"

void CXMLArchive::WriteTo(CExtensibleMarkupLanguageElement element) {
  m_element = element;
  m_storing = true;
}

void CXMLArchive::ReadFrom(CExtensibleMarkupLanguageElement element) {
  m_element = element;
  m_storing = false;
}

CExtensibleMarkupLanguageElement CXMLArchive::Write(const char* name, std::string_view value) {
  CExtensibleMarkupLanguageElement child =
      CExtensibleMarkupLanguageElement::NewElement(m_element, CExtensibleMarkupLanguageElement::kElementNode, name);
  if (child) child.SetText(value);
  return child;
}

CExtensibleMarkupLanguageElement CXMLArchive::Write(const char* name, int32_t value) {
  // The explicit string_view selects the text overload; a temporary text lives until that call
  // returns.
  return Write(name, std::string_view(ZorLongText(value)));
}

CExtensibleMarkupLanguageElement CXMLArchive::Write(const char* name, uint32_t value) {
  return Write(name, std::string_view(ZorLongText(value)));
}

CExtensibleMarkupLanguageElement CXMLArchive::Write(const char* name, double value) {
  return Write(name, std::string_view(ZorDoubleText(value)));
}

CExtensibleMarkupLanguageElement CXMLArchive::WriteRaw(const char* name, std::string_view xml) {
  CExtensibleMarkupLanguageElement child =
      CExtensibleMarkupLanguageElement::NewElement(m_element, CExtensibleMarkupLanguageElement::kElementNode, name);
  if (!child) return child;
  if (!child.SetRawContent(xml)) {
    // The child has already been added, so refused content leaves it there with its text emptied,
    // and the empty element returned tells the caller.
    child.SetText("");
    return {};
  }
  return child;
}

CExtensibleMarkupLanguageElement CXMLArchive::Read(const char* name, std::string& value) const {
  CExtensibleMarkupLanguageElement child = m_element.FindChild(name);
  // A missing child leaves value untouched, so callers can preset a default; the numeric overloads
  // below do the same.
  if (child) value = child.GetText();
  return child;
}

CExtensibleMarkupLanguageElement CXMLArchive::Read(const char* name, int32_t& value) const {
  CExtensibleMarkupLanguageElement child = m_element.FindChild(name);
  if (child) value = ZorTextToLong(child.GetText());
  return child;
}

CExtensibleMarkupLanguageElement CXMLArchive::Read(const char* name, uint32_t& value) const {
  CExtensibleMarkupLanguageElement child = m_element.FindChild(name);
  if (child) value = ZorTextToUlong(child.GetText());
  return child;
}

CExtensibleMarkupLanguageElement CXMLArchive::Read(const char* name, double& value) const {
  CExtensibleMarkupLanguageElement child = m_element.FindChild(name);
  if (child) value = ZorTextToDouble(child.GetText());
  return child;
}
