// Which template the control's string data names, and where that template's
// chart file lies. The string data is what the document hands the container
// at each interval change: "Interval: <display>|<period>;<type>;<name>;|".
// A template name is a name, never a path: one that cannot stand as a file
// name in the chart folder has no file. Pure functions.
#pragma once
#include <string>

// The template name of the string data: TRUE when the data splits at "|"
// into exactly two pieces and the second at ";" into exactly three.
bool ChartTemplateNameFromStringData(const std::string& data, std::string* name);

// The template's ".chart" file in the chart folder ("<folder>/<name>.chart").
// FALSE for a name that is empty, holds a path separator ("/", "\"), "..",
// a drive colon or a control character, or starts with a dot.
bool ChartTemplateFilePath(const std::string& chartFolder, const std::string& name, std::string* path);

// A regular file at the path.
bool ChartFileExists(const std::string& path);
