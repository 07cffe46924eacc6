// The browser's document: what it takes out of a page's HTML (title, style
// sheets, links, the visible text). A small reader, not a full parser: it
// knows tags, attributes, comments, character references and the elements
// whose content is no text (script, style, head).
#include <cctype>
#include <charconv>

#include "ui/htmlview.h"
#include "win/utf8.h"

namespace {

// Works byte by byte, so the result is as long as the input and a position found in the lowered
// copy is valid in the original; Read, RawContent and Attribute depend on that.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Windows-1252's characters 0x80..0x9F (0: unassigned, kept as U+FFFD).
constexpr uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes UTF-8: 0x41 stays one byte, 0x80 becomes U+20AC through the table, 0x81 has a 0 there and
// becomes U+FFFD, and 0xE9 is its own code point, U+00E9, written as two bytes.
std::string FromCp1252(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else if (c < 0xA0)
      ZorAppendUtf8(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xFFFD);
    else
      ZorAppendUtf8(out, c);
  }
  return out;
}

// Decodes character references ("&amp;", "&#169;", "&#xA9;").
std::string DecodeReferences(const std::string& text) {
  static const struct {
    const char* name;
    uint32_t cp;
  } kNamed[] = {{"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},    {"apos", '\''},
                {"nbsp", 0xA0},   {"copy", 0xA9},   {"reg", 0xAE},    {"trade", 0x2122}, {"mdash", 0x2014},
                {"ndash", 0x2013}, {"hellip", 0x2026}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      const size_t end = text.find(';', i);
      // At most nine characters may stand between '&' and ';' ("&hellip;" gives end - i = 7). With
      // the ';' farther off, the '&' is copied as plain text.
      if (end != std::string::npos && end - i <= 10) {
        const std::string ref = text.substr(i + 1, end - i - 1);
        uint32_t cp = 0;
        bool known = false;
        if (ref.size() > 1 && ref[0] == '#') {
          const bool hex = ref[1] == 'x' || ref[1] == 'X';
          const char* first = ref.data() + (hex ? 2 : 1);
          const char* last = ref.data() + ref.size();
          auto [ptr, ec] = std::from_chars(first, last, cp, hex ? 16 : 10);
          // The number must fill the whole reference: "&#65;" gives 'A', but "&#65x;" stops short
          // of last, "&#x;" has no digits and a value beyond 32 bits sets ec, so these stay text.
          known = ec == std::errc() && ptr == last && first != last;
        } else {
          for (const auto& n : kNamed)
            if (ref == n.name) cp = n.cp, known = true;
        }
        if (known) {
          ZorAppendUtf8(out, cp);
          // Goes on behind the ';' and never reads the output again, so "&amp;lt;" becomes "&lt;"
          // and not "<".
          i = end + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  // Starts with the character that ended the name; Attribute needs that blank in front of the
  // first attribute.
  std::string attributes;
};

// Reads the tag at text[i] == '<'; i moves past it. Comments and
// declarations come back with an empty name.
Tag ReadTag(const std::string& text, size_t& i) {
  Tag tag;
  // Tested first because a comment may hold '>' or a single quote mark, which the scan below would
  // take for the end of the tag or the start of a value.
  if (text.compare(i, 4, "<!--") == 0) {
    const size_t end = text.find("-->", i + 4);
    i = end == std::string::npos ? text.size() : end + 3;
    return tag;
  }
  size_t end = i + 1;
  // Set while inside a quoted value, so that the '>' in title="a > b" does not end the tag; the
  // other kind of quote mark is plain text there.
  char quote = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  std::string body = text.substr(i + 1, end - i - 1);
  // i advances by at least one even for a lone '<' at the end of the text; the loop in Read needs
  // this to finish.
  i = end < text.size() ? end + 1 : text.size();
  size_t p = 0;
  if (!body.empty() && body[0] == '/') tag.closing = true, p = 1;
  if (!body.empty() && (body[0] == '!' || body[0] == '?')) return tag;
  // Searching from p skips the '/' of an end tag, which would otherwise end the name at once.
  // "br/" gives the name "br".
  const size_t nameEnd = body.find_first_of(" \t\r\n/", p);
  tag.name = Lower(body.substr(p, nameEnd == std::string::npos ? std::string::npos : nameEnd - p));
  if (nameEnd != std::string::npos) tag.attributes = body.substr(nameEnd);
  return tag;
}

// The value of an attribute of a tag ("" when absent).
std::string Attribute(const std::string& attributes, const std::string& name) {
  // The name is looked up in the lowered copy, so callers must pass it in lower case; the value is
  // cut from the original and keeps its case.
  const std::string lower = Lower(attributes);
  for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
    // A name counts only after white space, so a search for "href" passes over "data-href"; the
    // '=' test below passes over "hreflang".
    if (at > 0 && !std::isspace(static_cast<unsigned char>(lower[at - 1]))) continue;
    size_t p = at + name.size();
    while (p < lower.size() && std::isspace(static_cast<unsigned char>(lower[p]))) ++p;
    if (p >= lower.size() || lower[p] != '=') continue;
    ++p;
    while (p < lower.size() && std::isspace(static_cast<unsigned char>(lower[p]))) ++p;
    if (p >= lower.size()) return {};
    if (attributes[p] == '"' || attributes[p] == '\'') {
      // Without a closing quote the value runs to the end of the attributes.
      const size_t end = attributes.find(attributes[p], p + 1);
      return DecodeReferences(attributes.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1));
    }
    const size_t end = attributes.find_first_of(" \t\r\n>", p);
    return DecodeReferences(attributes.substr(p, end == std::string::npos ? std::string::npos : end - p));
  }
  return {};
}

// The raw content of an element whose text is no markup (script, style,
// title), from just after its start tag at i; i moves past its end tag.
std::string RawContent(const std::string& text, const std::string& lowerText, const std::string& name, size_t& i) {
  // The lowered copy lets "</STYLE>" match as well, and must be of the same page as text because
  // its positions are used there. With no end tag, the rest of the page is content.
  const size_t end = lowerText.find("</" + name, i);
  std::string content = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
  if (end == std::string::npos) {
    i = text.size();
  } else {
    const size_t close = text.find('>', end);
    i = close == std::string::npos ? text.size() : close + 1;
  }
  return content;
}

// Expects the lower-case name ReadTag gives. Read asks for start and end tags alike.
bool IsBlock(const std::string& name) {
  static const char* const kBlocks[] = {"p",  "div", "br", "li", "ul", "ol", "tr", "table", "h1",   "h2",
                                        "h3", "h4",  "h5", "h6", "hr", "dt", "dd", "dl",    "body", "blockquote"};
  for (const char* b : kBlocks)
    if (name == b) return true;
  return false;
}

struct Page {
  std::string title;
  std::vector<std::string> styleSheets;
  std::vector<std::string> links;
  std::string visibleText;
};

Page Read(const std::string& html) {
  Page page;
  const std::string lower = Lower(html);
  std::string text;      // visible text being built
  bool space = false;    // a blank is owed before the next word
  bool inHead = false;
  // Repeated calls add one '\n' at most, so "</p><p>" gives a single line end, and none comes
  // before the first word.
  auto lineBreak = [&] {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty() && text.back() != '\n') text += '\n';
    space = false;
  };
  for (size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      Tag tag = ReadTag(html, i);
      if (tag.name.empty()) continue;
      // Stands before the head handling, so the title and style sheets of a head are kept although
      // its other text is dropped. Reading the content raw keeps a '<' in a script from starting a
      // tag.
      if (!tag.closing && (tag.name == "script" || tag.name == "style" || tag.name == "title")) {
        std::string content = RawContent(html, lower, tag.name, i);
        if (tag.name == "style") page.styleSheets.push_back(content);
        if (tag.name == "title") page.title = DecodeReferences(content);
        continue;
      }
      if (tag.name == "head") inHead = !tag.closing;
      if (!tag.closing && tag.name == "a") {
        std::string href = Attribute(tag.attributes, "href");
        if (!href.empty()) page.links.push_back(href);
      }
      if (IsBlock(tag.name)) lineBreak();
      continue;
    }
    const size_t next = html.find('<', i);
    // Decoded only after the split at '<', so "&lt;b&gt;" shows as "<b>" and starts no tag.
    const std::string run = DecodeReferences(html.substr(i, next == std::string::npos ? std::string::npos : next - i));
    i = next == std::string::npos ? html.size() : next;
    if (inHead) continue;
    for (size_t k = 0; k < run.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(run[k]);
      // U+00A0 is the two bytes C2 A0 in UTF-8. It is folded like any blank, and the extra ++k
      // keeps its second byte out of the text.
      const bool nbsp = c == 0xC2 && k + 1 < run.size() && static_cast<unsigned char>(run[k + 1]) == 0xA0;
      if (std::isspace(c) || nbsp) {
        if (nbsp) ++k;
        // The blank is written only once a visible character follows: "a \n b" gives "a b", "a
        // <b>b</b>" keeps its blank across the tag, and blanks at the start or end of a line
        // vanish.
        space = !text.empty() && text.back() != '\n';
        continue;
      }
      if (space) text += ' ';
      space = false;
      text += static_cast<char>(c);
    }
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  page.visibleText = text;
  return page;
}

// Only the first 1024 bytes are searched for the charset. A match passes the bytes through
// unchanged; otherwise they are read as Windows-1252.
std::string Decode(const std::string& bytes) {
  const std::string lower = Lower(bytes.substr(0, 1024));
  if (lower.find("charset=utf-8") != std::string::npos || lower.find("charset=\"utf-8\"") != std::string::npos)
    return bytes;
  return FromCp1252(bytes);
}

}  // namespace

// Read needs the decoded m_html, so that member must be declared before m_styleSheets: members are
// initialised in order of declaration.
ZorHtmlDocument::ZorHtmlDocument(std::string url, std::string html)
    : m_url(std::move(url)), m_html(Decode(html)), m_styleSheets(Read(m_html).styleSheets) {}

// Parses the whole page on each call, as VisibleText and Links do; only the style sheets are kept,
// since they can be replaced.
std::string ZorHtmlDocument::Title() const { return Read(m_html).title; }

// Takes red in the high byte, unlike a COLORREF: 0xFF8000 gives "#ff8000". Bits above the low 24
// are dropped, and the result is the seven-character form ColourOf accepts.
void ZorHtmlDocument::PutBgColor(LONG rrggbb) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(static_cast<uint32_t>(rrggbb) >> shift) & 0xF];
  m_bgColor = text;
}

std::string ZorHtmlDocument::GetStyleSheetText(size_t index) const {
  return index < m_styleSheets.size() ? m_styleSheets[index] : std::string();
}

// Replaces an existing sheet only and adds none. m_html keeps the old text, so a new Read would
// not show the change.
bool ZorHtmlDocument::PutStyleSheetText(size_t index, const std::string& text) {
  if (index >= m_styleSheets.size()) return false;
  m_styleSheets[index] = text;
  return true;
}

std::string ZorHtmlDocument::VisibleText() const { return Read(m_html).visibleText; }

std::vector<std::string> ZorHtmlDocument::Links() const { return Read(m_html).links; }
