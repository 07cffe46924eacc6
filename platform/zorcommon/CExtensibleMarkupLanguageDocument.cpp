#include "zorcommon/CExtensibleMarkupLanguageDocument.h"

#include <pugixml.hpp>

#include <cstring>
#include <map>
#include <set>

struct CExtensibleMarkupLanguageDocument::Impl {
  pugi::xml_document doc;
  // Elements whose content is XML text written as it stands.
  std::map<pugi::xml_node_struct*, std::string> raw;
};

CExtensibleMarkupLanguageDocument::CExtensibleMarkupLanguageDocument() : m_impl(std::make_unique<Impl>()) {}
CExtensibleMarkupLanguageDocument::~CExtensibleMarkupLanguageDocument() = default;

bool CExtensibleMarkupLanguageDocument::Parse(const char* bytes, size_t length) {
  m_impl->doc.reset();
  m_impl->raw.clear();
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

namespace {
constexpr unsigned kRenderFlags = pugi::format_raw | pugi::format_no_declaration;

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// The start tag of the element with its attributes, as pugixml writes it.
std::string StartTag(pugi::xml_node element) {
  pugi::xml_document shallow;
  pugi::xml_node copy = shallow.append_child(element.name());
  for (pugi::xml_attribute a : element.attributes()) copy.append_copy(a);
  copy.append_child(pugi::node_pcdata);
  StringWriter out;
  shallow.save(out, "", kRenderFlags, pugi::encoding_utf8);
  return out.text.substr(0, out.text.size() - std::strlen(element.name()) - 3);
}

// Writes the node, the raw content of raw elements as it stands.
void Emit(pugi::xml_node node, const std::map<pugi::xml_node_struct*, std::string>& raw,
          const std::set<pugi::xml_node_struct*>& holdsRaw, StringWriter& out) {
  auto found = raw.find(node.internal_object());
  if (found != raw.end()) {
    out.text += StartTag(node) + found->second + "</" + node.name() + ">";
  } else if (holdsRaw.count(node.internal_object()) == 0) {
    node.print(out, "", kRenderFlags, pugi::encoding_utf8);
  } else {
    out.text += StartTag(node);
    for (pugi::xml_node child : node.children()) Emit(child, raw, holdsRaw, out);
    out.text += std::string("</") + node.name() + ">";
  }
}
}  // namespace

namespace {
// Only text can hold a line end: attribute values are written with their
// line ends as character references, and between elements nothing is
// written. A CDATA section cannot carry a reference, so one holding a line
// end becomes ordinary text, which reads back the same.
void PlainCdata(pugi::xml_node top) {
  auto cdataWithLineEnd = [](pugi::xml_node n) { return n.type() == pugi::node_cdata && HoldsLineEnd(n.value()); };
  while (pugi::xml_node cdata = top.find_node(cdataWithLineEnd)) {
    cdata.parent().insert_child_before(pugi::node_pcdata, cdata).set_value(cdata.value());
    cdata.parent().remove_child(cdata);
  }
}

// The written text on one line: its line ends, all in text, as references.
std::string OneLine(const std::string& written) {
  std::string text;
  text.reserve(written.size());
  for (char c : written) {
    if (c == '\n')
      text += "&#10;";
    else if (c == '\r')
      text += "&#13;";
    else
      text += c;
  }
  return text;
}
}  // namespace

std::string CExtensibleMarkupLanguageDocument::Render() const {
  pugi::xml_document& doc = m_impl->doc;
  PlainCdata(doc);
  StringWriter out;
  if (m_impl->raw.empty()) {
    doc.save(out, "", kRenderFlags, pugi::encoding_utf8);
  } else {
    // Raw content holds no line end (SetRawContent), so it goes as it stands.
    std::set<pugi::xml_node_struct*> holdsRaw;
    for (const auto& [node, text] : m_impl->raw)
      for (pugi::xml_node up = pugi::xml_node(node).parent(); up; up = up.parent()) holdsRaw.insert(up.internal_object());
    for (pugi::xml_node child : doc.children()) Emit(child, m_impl->raw, holdsRaw, out);
  }
  return OneLine(out.text);
}

bool CExtensibleMarkupLanguageDocument::IsEmpty() const { return !m_impl->doc.first_child(); }

std::string CExtensibleMarkupLanguageDocument::RootName() const { return m_impl->doc.document_element().name(); }

CExtensibleMarkupLanguageElement CExtensibleMarkupLanguageDocument::GetRootElement() const {
  auto* self = const_cast<CExtensibleMarkupLanguageDocument*>(this);
  return CExtensibleMarkupLanguageElement(m_impl->doc.internal_object(), self);
}

namespace {
pugi::xml_node Node(void* node) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node)); }

// Parses the text as element content into a document of its own.
bool ParseContent(std::string_view xml, pugi::xml_document& into) {
  return static_cast<bool>(
      into.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8));
}

}  // namespace

// Empties the element, forgetting the raw content of the element and of
// every element below it.
void CExtensibleMarkupLanguageElement::Clear() {
  pugi::xml_node node = Node(m_node);
  auto& raw = m_doc->m_impl->raw;
  for (auto it = raw.begin(); it != raw.end();) {
    bool below = false;
    for (pugi::xml_node up = pugi::xml_node(it->first); up && !below; up = up.parent()) below = up == node;
    it = below ? raw.erase(it) : std::next(it);
  }
  while (pugi::xml_node child = node.first_child()) node.remove_child(child);
}

CExtensibleMarkupLanguageElement CExtensibleMarkupLanguageElement::NewElement(
    CExtensibleMarkupLanguageElement parent, int type, const char* name) {
  if (!parent || type != kElementNode) return {};
  pugi::xml_node child = Node(parent.m_node).append_child(pugi::node_element);
  if (!child) return {};
  if (name) child.set_name(name);
  return CExtensibleMarkupLanguageElement(child.internal_object(), parent.m_doc);
}

std::string CExtensibleMarkupLanguageElement::GetName() const { return m_node ? Node(m_node).name() : ""; }

void CExtensibleMarkupLanguageElement::SetName(const char* name) {
  if (m_node && name) Node(m_node).set_name(name);
}

CExtensibleMarkupLanguageElement CExtensibleMarkupLanguageElement::FindChild(const char* name) const {
  if (!m_node || !name) return {};
  pugi::xml_node child = Node(m_node).child(name);
  return child ? CExtensibleMarkupLanguageElement(child.internal_object(), m_doc) : CExtensibleMarkupLanguageElement();
}

CExtensibleMarkupLanguageElement CExtensibleMarkupLanguageElement::FirstChildElement() const {
  if (!m_node) return {};
  pugi::xml_node child = Node(m_node).find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  return child ? CExtensibleMarkupLanguageElement(child.internal_object(), m_doc) : CExtensibleMarkupLanguageElement();
}

CExtensibleMarkupLanguageElement CExtensibleMarkupLanguageElement::NextSiblingElement() const {
  if (!m_node) return {};
  pugi::xml_node next = Node(m_node).next_sibling();
  while (next && next.type() != pugi::node_element) next = next.next_sibling();
  return next ? CExtensibleMarkupLanguageElement(next.internal_object(), m_doc) : CExtensibleMarkupLanguageElement();
}

std::string CExtensibleMarkupLanguageElement::GetText() const { return m_node ? Node(m_node).text().get() : ""; }

void CExtensibleMarkupLanguageElement::SetText(std::string_view text) {
  if (!m_node) return;
  Clear();
  Node(m_node).append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

bool CExtensibleMarkupLanguageElement::SetRawContent(std::string_view xml) {
  pugi::xml_document content;
  if (!m_node || !ParseContent(xml, content)) return false;
  Clear();
  std::string& raw = m_doc->m_impl->raw[static_cast<pugi::xml_node_struct*>(m_node)];
  if (xml.find_first_of("\r\n") == std::string_view::npos) {
    raw = std::string(xml);
    return true;
  }
  // A line end may stand inside markup, where no reference can take its
  // place: such content goes as the library writes it.
  PlainCdata(content);
  StringWriter out;
  for (pugi::xml_node child : content.children()) child.print(out, "", kRenderFlags, pugi::encoding_utf8);
  raw = OneLine(out.text);
  return true;
}

std::string CExtensibleMarkupLanguageElement::GetInnerXml() const {
  if (!m_node) return {};
  auto found = m_doc->m_impl->raw.find(static_cast<pugi::xml_node_struct*>(m_node));
  if (found != m_doc->m_impl->raw.end()) return found->second;
  StringWriter out;
  for (pugi::xml_node child : Node(m_node).children()) child.print(out, "", kRenderFlags, pugi::encoding_utf8);
  return out.text;
}

bool CExtensibleMarkupLanguageElement::SetInnerXml(std::string_view xml) {
  pugi::xml_document content;
  if (!m_node || !ParseContent(xml, content)) return false;
  Clear();
  pugi::xml_node node = Node(m_node);
  for (pugi::xml_node child : content.children()) node.append_copy(child);
  return true;
}
