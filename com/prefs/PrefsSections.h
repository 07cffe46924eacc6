// The preferences document's sections of a form of their own: the named
// lists packed into one text each, the chart templates kept as raw XML at
// the document's end, and the multi-account section. Called by the
// document writer and reader under the preferences object's lock.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "NamedLists.h"

class CXMLArchive;

// "name|symbols:" per list, every ":" inside a name or symbols as "&col;".
std::string WatchArrayText(const CWatchArray& lists);
// The lists of such a text; the former forms of FX board texts are
// converted first.
CWatchArray WatchArrayFromText(std::string text);
// Writes the lists as the element's text; reads them from it (a missing
// element reads as no lists).
void WriteWatchArray(CXMLArchive& ar, const CWatchArray& lists, const char* element);
CWatchArray ReadWatchArray(const CXMLArchive& ar, const char* element);

// Writes the templates, in name order, as the raw content of "Chart"; a
// template that is not well-formed XML is left out, so that the document
// stays readable, and logged.
void WriteChartSection(CXMLArchive& ar, const std::map<std::string, std::string>& templates);
// The part of a document's text where its chart section starts: after the
// first "</MatGroups>", or from the first "<Chart>" when the multi-account
// section was written without an end tag.
std::string KeptChartText(const std::string& documentText);
// Rebuilds the templates from that text, each stored under the name of its
// "UserData"'s "Name"; added is told each name as it is stored. An empty
// text changes nothing.
void ReadChartTemplates(const std::string& kept, std::map<std::string, std::string>& templates,
                        const std::function<void(const std::string&)>& added);
// The template with the name of its "UserData" changed, so that a renamed
// template keeps its new name through the next save and load; a text
// without that name is returned as it is.
std::string RenamedChartTemplate(const std::string& xml, const std::string& name);
