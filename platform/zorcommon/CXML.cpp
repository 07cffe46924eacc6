#include "zorcommon/CXML.h"

#include <pugixml.hpp>

#include <cstring>

struct CXML::Impl {
  pugi::xml_document doc;
  pugi::xml_node parent;  // the document node at the top
  pugi::xml_node main;    // null: before the level's first element
  pugi::xml_node child;   // null: before the main position's first child
};

namespace {
// The next element after `from` below `parent` (from the first when from is null).
pugi::xml_node Next(pugi::xml_node parent, pugi::xml_node from, const char* name) {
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
  c.main = c.child;
  c.child = pugi::xml_node();
  return true;
}

bool CXML::OutOfElem() {
  Impl& c = *m_impl;
  if (c.parent == c.doc) return false;
  c.child = c.main;
  c.main = c.parent;
  c.parent = c.parent.parent();
  return true;
}

std::string CXML::GetData() const { return m_impl->main ? m_impl->main.text().get() : ""; }

std::string CXML::GetChildData() const { return m_impl->child ? m_impl->child.text().get() : ""; }
