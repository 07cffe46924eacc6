/*
 * Moves chart templates between the in-memory map and the document's "Chart" section as XML text,
 * not as parsed values. Saving joins the templates that parse into one raw section. Loading takes
 * two steps: KeptChartText cuts the chart part out of the whole document text, then
 * ReadChartTemplates splits it at the end tags and keys each template by the name found in its own
 * "UserData". Because that inner name decides the key on the next load, renaming has to edit the
 * template's text too.
 */
#include <vector>

#include "PrefsSections.h"
#include "zddll.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/CXML.h"
#include "zorcommon/CXMLArchive.h"

namespace {
// The parse goes into a throwaway document, so a failed template leaves nothing behind in the one
// being written.
bool IsWellFormed(const std::string& xml) {
  CExtensibleMarkupLanguageDocument check;
  CExtensibleMarkupLanguageElement holder = CExtensibleMarkupLanguageElement::NewElement(
      check.GetRootElement(), CExtensibleMarkupLanguageElement::kElementNode, "Chart");
  return holder.SetRawContent(xml);
}

// The name in the template's "UserData", empty without one.
std::string TemplateName(const std::string& xml) {
  CXML cursor;
  if (!cursor.SetDoc(xml) || !cursor.FindElem("ZORChart")) return {};
  CXMLInto into(cursor);
  if (!cursor.FindElem("UserData") || !cursor.FindChildElem("Name")) return {};
  return cursor.GetChildData();
}

// Where a template starts: "<ZORChart>" or "<ZORChart" with attributes, as
// the chart writes it.
bool HasTemplateStart(const std::string& piece) {
  // "<ZORChart" is nine characters, so the character at offset 9 decides: "<ZORChart id=" counts,
  // "<ZORCharts>" does not, and a piece that ends right after the tag name yields '\0' and does
  // not count either.
  for (size_t at = piece.find("<ZORChart"); at != std::string::npos; at = piece.find("<ZORChart", at + 1)) {
    const char next = at + 9 < piece.size() ? piece[at + 9] : '\0';
    if (next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '/') return true;
  }
  return false;
}

std::string EscapedText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}
}  // namespace

std::string RenamedChartTemplate(const std::string& xml, const std::string& name) {
  const size_t userData = xml.find("<UserData");
  if (userData == std::string::npos) return xml;
  const size_t open = xml.find("<Name>", userData);
  const size_t end = xml.find("</UserData>", userData);
  // A "<Name>" that comes only after "</UserData>" is not the template's name; the text is then
  // returned unchanged, as it is when a tag is missing.
  if (open == std::string::npos || end == std::string::npos || open > end) return xml;
  const size_t from = open + 6, close = xml.find("</Name>", from);
  if (close == std::string::npos) return xml;
  return xml.substr(0, from) + EscapedText(name) + xml.substr(close);
}

void WriteChartSection(CXMLArchive& ar, const std::map<std::string, std::string>& templates) {
  std::string content;
  for (const auto& [name, text] : templates) {
    // One malformed template would spoil the whole document, so it is left out of the save; the
    // map still holds it.
    if (IsWellFormed(text))
      content += text;
    else
      zd_sev_msg(ZD_WARNING, "Warning: chart template %s is not well-formed XML, not saved", name.c_str());
  }
  ar.WriteRaw("Chart", content);
}

std::string KeptChartText(const std::string& documentText) {
  std::vector<std::string> pieces;
  if (documentText.find("</MatGroups>") != std::string::npos) {
    CTokenEx::Split(documentText, "</MatGroups>", pieces, false);
    return pieces.size() >= 2 ? pieces[1] : std::string();
  }
  // The multi-account section written as an empty element: the chart
  // section is found by its own start tag.
  const size_t chart = documentText.find("<Chart>");
  return chart == std::string::npos ? std::string() : documentText.substr(chart);
}

void ReadChartTemplates(const std::string& kept, std::map<std::string, std::string>& templates,
                        const std::function<void(const std::string&)>& added) {
  if (kept.empty()) return;
  std::vector<std::string> pieces;
  CTokenEx::Split(kept, "<Chart>", pieces, false);
  std::string section = pieces.empty() ? kept : pieces[0];
  CTokenEx::Split(section, "</Chart>", pieces, false);
  section = pieces.empty() ? std::string() : pieces[0];
  if (section.empty()) return;
  CTokenEx::Split(section, "</ZORChart>", pieces, false);
  // Cleared only once a section was found: the early returns above leave the templates already
  // held in place.
  templates.clear();
  for (std::string& piece : pieces) {
    if (!HasTemplateStart(piece)) continue;
    // Splitting took the end tag away, and TemplateName needs a complete element to parse.
    piece += "</ZORChart>";
    const std::string name = TemplateName(piece);
    if (name.empty()) continue;
    // When two templates share a name, the later text wins and the callback runs only for the
    // first.
    const bool isNew = templates.insert_or_assign(name, piece).second;
    if (isNew && added) added(name);
  }
}
