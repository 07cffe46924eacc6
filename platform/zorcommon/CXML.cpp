/*
 * A cursor over an XML document made of three nodes: parent is the level, main the current element
 * in it, and child the current element below main. The Find calls move forward only and leave the
 * cursor alone on a miss. IntoElem and OutOfElem shift the three nodes by one level, and the Add
 * calls make the new element current.
 */
#include "zorcommon/CXML.h"

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

struct CXML::Impl {
  pugi::xml_document doc;
  pugi::xml_node parent;  // the document node at the top
  pugi::xml_node main;    // null: before the level's first element
  pugi::xml_node child;   // null: before the main position's first child
};

namespace {
// The next element after `from` below `parent` (from the first when from is null).
pugi::xml_node Next(pugi::xml_node parent, pugi::xml_node from, const char* name) {
  // Text, comments and other nodes that are not elements are skipped; a null name matches any
  // element.
  for (pugi::xml_node n = from ? from.next_sibling() : parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element && (!name || std::strcmp(n.name(), name) == 0)) return n;
  return {};
}
}  // namespace

CXML::CXML() : m_impl(std::make_unique<Impl>()) { m_impl->parent = m_impl->doc; }
CXML::~CXML() = default;

bool CXML::SetDoc(std::string_view text) {
  Impl& c = *m_impl;
  const bool ok = static_cast<bool>(c.doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
  // A failed parse can leave a partial tree behind; the reset makes the document empty instead.
  if (!ok) c.doc.reset();
  c.parent = c.doc;
  c.main = c.child = pugi::xml_node();
  return ok;
}

bool CXML::FindElem(const char* name) {
  Impl& c = *m_impl;
  pugi::xml_node found = Next(c.parent, c.main, name);
  if (!found) return false;
  c.main = found;
  c.child = pugi::xml_node();
  return true;
}

bool CXML::FindChildElem(const char* name) {
  Impl& c = *m_impl;
  if (!c.main) return false;
  pugi::xml_node found = Next(c.main, c.child, name);
  if (!found) return false;
  c.child = found;
  return true;
}

bool CXML::IntoElem() {
  Impl& c = *m_impl;
  if (!c.main) return false;
  c.parent = c.main;
  // The child position becomes the main one, so FindChildElem followed by IntoElem stands on the
  // element found. Without a child, main is null and the next FindElem starts at the level's first
  // element.
  c.main = c.child;
  c.child = pugi::xml_node();
  return true;
}

bool CXML::OutOfElem() {
  Impl& c = *m_impl;
  if (c.parent == c.doc) return false;
  // The element being left becomes the child position, so FindChildElem carries on after it.
  c.child = c.main;
  c.main = c.parent;
  c.parent = c.parent.parent();
  return true;
}

std::string CXML::GetData() const { return m_impl->main ? m_impl->main.text().get() : ""; }

std::string CXML::GetChildData() const { return m_impl->child ? m_impl->child.text().get() : ""; }

std::string CXML::GetAttrib(const char* name) const {
  return m_impl->main && name ? m_impl->main.attribute(name).value() : "";
}

std::string CXML::GetDoc() const {
  std::ostringstream out;
  m_impl->doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

namespace {
pugi::xml_node WithText(pugi::xml_node element, std::string_view data) {
  if (element && !data.empty()) element.append_child(pugi::node_pcdata).set_value(std::string(data).c_str());
  return element;
}
}  // namespace

bool CXML::AddElem(const char* name, std::string_view data) {
  Impl& c = *m_impl;
  if (!name || !*name) return false;
  // A document has one root element, so a second one at the top level is refused.
  if (c.parent == c.doc && c.doc.document_element()) return false;
  // The new element goes right after the current one, or to the end of the level when there is
  // none.
  pugi::xml_node added = c.main ? c.parent.insert_child_after(name, c.main) : c.parent.append_child(name);
  if (!added) return false;
  c.main = WithText(added, data);
  c.child = pugi::xml_node();
  return true;
}

bool CXML::AddChildElem(const char* name, std::string_view data) {
  Impl& c = *m_impl;
  if (!c.main || !name || !*name) return false;
  // Appended after the existing children, wherever the child position stands.
  pugi::xml_node added = c.main.append_child(name);
  if (!added) return false;
  c.child = WithText(added, data);
  return true;
}

bool CXML::AddAttrib(const char* name, std::string_view value) {
  Impl& c = *m_impl;
  if (!c.main || !name || !*name) return false;
  pugi::xml_attribute a = c.main.attribute(name);
  // An attribute that exists is overwritten, so a name never appears twice through this call.
  if (!a) a = c.main.append_attribute(name);
  return a.set_value(std::string(value).c_str());
}
