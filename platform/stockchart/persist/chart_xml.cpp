/*
 * Turns a chart model into XML texts through pugixml and applies such texts to a model. Three
 * tables pair attribute names with members of Look and drive both WriteLook and ReadLook, so one
 * entry serves both directions. Numbers go out through Set and come in through Read, which takes a
 * fallback for whatever is absent or unreadable. The two Apply functions parse the whole text
 * before they touch the model, so a text refused by Parse leaves the chart as it was.
 */
#include "chart_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

namespace stockchart::xml {

namespace {

// Raw output adds no indentation or line breaks, which keeps mixed user text as it is and lets two
// texts be compared as strings.
constexpr unsigned kRaw = pugi::format_raw | pugi::format_no_declaration;

// to_chars gives the shortest digits that read back as the same double and ignores the locale, so
// 0.1 is written as 0.1 and a written value survives the round trip exactly. That form takes at
// most 24 characters, which the buffer holds.
std::string Number(double v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

// An absent attribute has an empty value, which from_chars refuses, so the fallback is returned.
// Infinity and NaN do parse and are turned down by isfinite; callers can therefore compare and
// clamp the result without a case for them. Reading stops at the first character that is no part
// of a number, so "12px" gives 12.
double Read(const pugi::xml_attribute& a, double fallback) {
  const char* text = a.value();
  double v = 0;
  auto [end, ec] = std::from_chars(text, text + std::strlen(text), v);
  return a && ec == std::errc() && std::isfinite(v) ? v : fallback;
}

void Set(pugi::xml_node n, const char* name, double v) { n.append_attribute(name).set_value(Number(v).c_str()); }

// Prints the node with its subtree but not its siblings.
std::string Text(const pugi::xml_node& n) {
  std::ostringstream out;
  n.print(out, "", kRaw);
  return out.str();
}

// The pointer to member lets one loop read or write the field in whichever Look it is given.
struct ColourField {
  const char* name;
  COLORREF Look::*field;
};
struct FlagField {
  const char* name;
  bool Look::*field;
};
// Both bounds are allowed values. They are checked on reading; writing puts out what the field
// holds.
struct NumberField {
  const char* name;
  LONG Look::*field;
  LONG low, high;
};
constexpr ColourField kColours[] = {
    {"ChartBackColor", &Look::chartBackColor},
    {"BackGradientTop", &Look::backGradientTop},
    {"BackGradientBottom", &Look::backGradientBottom},
    {"ChartForeColor", &Look::chartForeColor},
    {"DownColor", &Look::downColor},
    {"UpColor", &Look::upColor},
    {"Gridcolor", &Look::gridColor},
    {"LineColor", &Look::lineColor},
    {"HorizontalSeparatorColor", &Look::horizontalSeparatorColor},
    {"CandleDownOutlineColor", &Look::candleDownOutlineColor},
    {"CandleUpOutlineColor", &Look::candleUpOutlineColor},
    {"ValuePanelColor", &Look::valuePanelColor},
    {"ValueViewGradientTop", &Look::valueViewGradientTop},
    {"ValueViewGradientBottom", &Look::valueViewGradientBottom},
};
constexpr FlagField kFlags[] = {
    {"UseLineSeriesUpDownColors", &Look::useLineSeriesUpDownColors},
    {"DisplayTitles", &Look::displayTitles},
    {"DisplayTitleBorder", &Look::displayTitleBorder},
    {"ShowRecordsForXLabels", &Look::showRecordsForXLabels},
    {"ThreeDStyle", &Look::threeDStyle},
    {"XGrid", &Look::xGrid},
    {"YGrid", &Look::yGrid},
    {"HorizontalSeparators", &Look::horizontalSeparators},
    {"DarvasBoxes", &Look::darvasBoxes},
    {"CrossHairs", &Look::crossHairs},
    {"DisplayInfoText", &Look::displayInfoText},
    {"RealTimeXLabels", &Look::realTimeXLabels},
};
constexpr NumberField kNumbers[] = {
    {"ScaleAlignment", &Look::scaleAlignment, 1, 2},
    {"RightDrawingSpacePixels", &Look::rightDrawingSpacePixels, 0, 10000},
    {"ScaleType", &Look::scaleType, 1, 2},
    {"ScalePrecision", &Look::scalePrecision, 0, 10},
    {"PriceStyle", &Look::priceStyle, 0, 7},
};

// Attributes follow the order of the tables, so equal looks give equal texts. The price style
// parameters are a map of varying size and become child elements.
void WriteLook(pugi::xml_node look, const Look& l) {
  for (const ColourField& f : kColours) Set(look, f.name, l.*f.field);
  for (const FlagField& f : kFlags) Set(look, f.name, l.*f.field ? 1 : 0);
  for (const NumberField& f : kNumbers) Set(look, f.name, l.*f.field);
  for (const auto& [index, value] : l.priceStyleParams) {
    pugi::xml_node p = look.append_child("PriceStyleParam");
    Set(p, "Index", index);
    Set(p, "Value", value);
  }
}

// Changes only what the text gives: the current value of each field is its own fallback.
void ReadLook(const pugi::xml_node& look, Look& l) {
  for (const ColourField& f : kColours)
    l.*f.field = static_cast<COLORREF>(Read(look.attribute(f.name), l.*f.field)) & 0xFFFFFF;
  // A number other than 0 means true.
  for (const FlagField& f : kFlags) l.*f.field = Read(look.attribute(f.name), l.*f.field ? 1 : 0) != 0;
  for (const NumberField& f : kNumbers) {
    const double v = Read(look.attribute(f.name), l.*f.field);
    // Compared before the cast, so the cast stays within LONG. A value outside the bounds is
    // ignored and not clamped: 7 for ScaleAlignment, which allows 1 to 2, leaves the field
    // unchanged.
    if (v >= f.low && v <= f.high) l.*f.field = static_cast<LONG>(v);
  }
  // Parameters in the text replace the whole map and are not merged into it; a text with none
  // leaves the chart's in place. Of two with the same index the later one counts.
  if (look.child("PriceStyleParam")) l.priceStyleParams.clear();
  for (pugi::xml_node p : look.children("PriceStyleParam"))
    l.priceStyleParams[static_cast<LONG>(Read(p.attribute("Index"), 0))] = Read(p.attribute("Value"), 0);
}

// Panels carry no index in the text. Their order is their number, and the Panel attribute of a
// series refers to it.
void WriteLayout(pugi::xml_node layout, const ChartModel& model) {
  for (size_t i = 0; i < model.PanelCount(); ++i) Set(layout.append_child("Panel"), "Top", model.PanelTop(i));
  for (const auto& s : model.AllSeries()) {
    pugi::xml_node n = layout.append_child("Series");
    n.append_attribute("Name").set_value(s->name.c_str());
    Set(n, "Type", s->type);
    Set(n, "Panel", static_cast<double>(s->panel));
    Set(n, "Color", s->colour);
    Set(n, "Weight", s->weight);
    Set(n, "UpColor", s->upColour);
    Set(n, "DownColor", s->downColour);
    // Only an indicator has its number and parameters written, and ReadLayout looks for them under
    // the same condition.
    if (s->type == kIndicatorSeries) {
      Set(n, "Indicator", s->indicator);
      for (double p : s->params) Set(n.append_child("Param"), "Value", p);
    }
  }
}

// The series name for this chart: the text's symbol gives way to the chart's.
std::string Renamed(const std::string& name, const std::string& from, const std::string& to) {
  // Without both symbols there is nothing to exchange.
  if (from.empty() || to.empty() || from == to) return name;
  // The dot is part of the prefix, so the symbol MS does not match MSFT.close. From MSFT to IBM,
  // MSFT.close becomes IBM.close, while RSI has no such prefix and keeps its name.
  const std::string prefix = from + ".";
  return name.compare(0, prefix.size(), prefix) == 0 ? to + "." + name.substr(prefix.size()) : name;
}

// Rebuilds panels and series from nothing. The steps depend on their order: the old series go, the
// panels are added, the series are put on them by index, and only then are unused panels dropped
// and the edges set.
void ReadLayout(const pugi::xml_node& layout, ChartModel& model, const std::string& symbolOfText,
                std::vector<std::string>* removed) {
  std::vector<std::string> gone = model.RemoveAllSeries();
  // The names are appended, so what the caller's list held before stays in it. A null list is
  // allowed.
  if (removed) removed->insert(removed->end(), gone.begin(), gone.end());
  // The panels first (a chart without series takes each at the bottom),
  // then the series onto them.
  std::vector<double> tops;
  for (pugi::xml_node p : layout.children("Panel")) {
    // The tops are kept until the end, because the number and place of the panels are settled only
    // after the series are on them.
    tops.push_back(Read(p.attribute("Top"), 0));
    model.AddPanel();
  }
  for (pugi::xml_node n : layout.children("Series")) {
    const std::string name = Renamed(n.attribute("Name").value(), symbolOfText, model.symbol);
    const LONG type = static_cast<LONG>(Read(n.attribute("Type"), kLineSeries));
    const double panel = Read(n.attribute("Panel"), 0);
    // Panels come as their series name them, each index at most one past the last.
    if (!(panel >= 0) || panel > static_cast<double>(model.PanelCount())) continue;
    // A refused series, such as a second one of the same name, is left out and the rest of the
    // layout is still read.
    if (!model.AddSeries(name, type, static_cast<LONG>(panel)).Ok()) continue;
    Series* s = model.FindSeries(name);
    // A missing colour or weight falls back to what the series got when it was added. The mask
    // keeps the three colour bytes.
    s->colour = static_cast<COLORREF>(Read(n.attribute("Color"), s->colour)) & 0xFFFFFF;
    // Unlike the numbers of the look, a weight out of range is moved to the nearest bound: 0
    // becomes 1 and 50 becomes 20.
    s->weight = static_cast<LONG>(std::clamp(Read(n.attribute("Weight"), s->weight), 1.0, 20.0));
    s->upColour = static_cast<COLORREF>(Read(n.attribute("UpColor"), s->upColour)) & 0xFFFFFF;
    s->downColour = static_cast<COLORREF>(Read(n.attribute("DownColor"), s->downColour)) & 0xFFFFFF;
    if (type == kIndicatorSeries) {
      s->indicator = static_cast<LONG>(Read(n.attribute("Indicator"), -1));
      for (pugi::xml_node p : n.children("Param")) s->params.push_back(Read(p.attribute("Value"), 0));
    }
  }
  // Panels no series came to are not kept.
  for (size_t i = model.PanelCount(); i-- > 0;) {
    // Going from the bottom up, a drop renumbers only panels already dealt with, so i still names
    // the right panel and the right entry of tops.
    const bool used = std::any_of(model.AllSeries().begin(), model.AllSeries().end(),
                                  [&](const auto& s) { return s->panel == i; });
    if (!used) model.DropEmptyPanel(i);
    else if (i < tops.size()) model.SetPanelTop(i, tops[i]);
  }
  model.Touch();
}

// The nodes belong to doc, so the caller has to keep it alive while it reads them. The text itself
// is copied by load_buffer and need not outlast the call.
Status Parse(pugi::xml_document& doc, std::string_view text, const char* root) {
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) return Status::Bad(std::string("Not well-formed XML: ") + parsed.description());
  if (!doc.child(root)) return Status::Bad(std::string("No ") + root + " element");
  return Status::Fine();
}

}  // namespace

std::string UserDataElement(const std::string& userData) {
  pugi::xml_document doc;
  // Plain text has no element and fails to load, which leads to the last branch.
  if (!userData.empty() && doc.load_string(userData.c_str())) {
    pugi::xml_node first = doc.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    // Two UserData elements side by side do not count as one and are wrapped together below.
    if (first && std::string_view(first.name()) == "UserData" && !first.next_sibling(first.name())) return Text(first);
    pugi::xml_document wrapped;
    // Nodes are copied, as they cannot move from one document to another. A declaration is left
    // out because it may stand only at the start of a document.
    pugi::xml_node holder = wrapped.append_child("UserData");
    for (pugi::xml_node n : doc.children())
      if (n.type() != pugi::node_declaration) holder.append_copy(n);
    return Text(holder);
  }
  pugi::xml_document plain;
  pugi::xml_node holder = plain.append_child("UserData");
  // Set as text and not as markup, so an ampersand comes out escaped as &amp;amp;.
  if (!userData.empty()) holder.text().set(userData.c_str());
  return Text(holder);
}

std::string PropertiesXml(const ChartModel& model) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("ZORChart");
  root.append_attribute("Version").set_value("1");
  root.append_attribute("Symbol").set_value(model.symbol.c_str());
  pugi::xml_document user;
  // UserDataElement returns a single element for any input, so its first child is the whole of it.
  user.load_string(UserDataElement(model.userData).c_str());
  root.append_copy(user.first_child());
  WriteLook(root.append_child("Look"), model.GetLook());
  // The layout is written only when the chart saves its data; a reader that finds no Layout keeps
  // its own series.
  if (model.saveData) WriteLayout(root.append_child("Layout"), model);
  return Text(root);
}

// Takes each of the three parts only if the text has it. `removed` is touched only when a Layout
// replaces the series.
Status ApplyPropertiesXml(ChartModel& model, std::string_view text, std::vector<std::string>* removed) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Status::Fine();
  pugi::xml_document doc;
  if (Status s = Parse(doc, text, "ZORChart"); !s.Ok()) return s;
  pugi::xml_node root = doc.child("ZORChart");
  // Stored as the complete element, which UserDataElement recognises at the next write, so
  // repeated round trips do not nest it deeper.
  if (pugi::xml_node user = root.child("UserData")) model.userData = Text(user);
  if (pugi::xml_node look = root.child("Look")) ReadLook(look, model.GetLook());
  // The symbol of the text goes along so that ReadLayout can exchange it for the chart's in the
  // series names.
  if (pugi::xml_node layout = root.child("Layout")) ReadLayout(layout, model, root.attribute("Symbol").value(), removed);
  return Status::Fine();
}

// Lines are written in the order the model holds them, with the panel as an index from 0.
std::string ObjectsXml(const ChartModel& model) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("ZORChartObjects");
  for (const LineObject& l : model.Lines()) {
    pugi::xml_node n = root.append_child("Line");
    Set(n, "Type", l.type);
    n.append_attribute("Name").set_value(l.name.c_str());
    Set(n, "Panel", static_cast<double>(l.panel));
    Set(n, "Date1", l.date1);
    Set(n, "Value1", l.value1);
    Set(n, "Date2", l.date2);
    Set(n, "Value2", l.value2);
    Set(n, "Color", l.colour);
    Set(n, "Weight", l.weight);
  }
  return Text(root);
}

Status ApplyObjectsXml(ChartModel& model, std::string_view text) {
  // Lines are gathered here first. A text that fails to parse returns before ClearLines and leaves
  // the chart's lines alone.
  std::vector<LineObject> lines;
  if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) {
    pugi::xml_document doc;
    if (Status s = Parse(doc, text, "ZORChartObjects"); !s.Ok()) return s;
    for (pugi::xml_node n : doc.child("ZORChartObjects").children("Line")) {
      LineObject l;
      l.type = static_cast<LONG>(Read(n.attribute("Type"), 0));
      l.name = n.attribute("Name").value();
      // The fallback of -1 makes a line without a panel fail the test below, where 0 would have
      // put it on the top panel.
      const double panel = Read(n.attribute("Panel"), -1);
      if (!IsLineObjectType(l.type) || l.name.empty() || !(panel >= 0) ||
          panel >= static_cast<double>(model.PanelCount()))
        continue;
      l.panel = static_cast<size_t>(panel);
      l.date1 = Read(n.attribute("Date1"), 0), l.value1 = Read(n.attribute("Value1"), 0);
      // A missing second point takes the values of the first, so the line has a defined end.
      l.date2 = Read(n.attribute("Date2"), l.date1), l.value2 = Read(n.attribute("Value2"), l.value1);
      l.colour = static_cast<COLORREF>(Read(n.attribute("Color"), l.colour)) & 0xFFFFFF;
      l.weight = static_cast<LONG>(std::clamp(Read(n.attribute("Weight"), 1), 1.0, 20.0));
      lines.push_back(l);
    }
  }
  // A blank text comes here with no lines gathered and so clears the chart's.
  model.ClearLines();
  for (LineObject& l : lines) model.PutLine(std::move(l));
  return Status::Fine();
}

}  // namespace stockchart::xml
