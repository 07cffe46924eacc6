// The chart's texts: its properties as one <ZORChart> element (no prolog)
// whose <UserData> child is the user data, then the look and, when the
// chart saves its data, the panels and series (never their records); and
// its drawn lines as one <ZORChartObjects> element. Numbers are written
// without regard to the locale. Pure functions of the model.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "chart_model.h"

namespace stockchart::xml {

std::string PropertiesXml(const ChartModel& model);
// An empty text changes nothing. The look takes what the text gives; a
// text with panels and series replaces the chart's (their names go to
// `removed`), a series named after the text's symbol taking the chart's
// symbol instead. A text that is no properties XML changes nothing.
Status ApplyPropertiesXml(ChartModel& model, std::string_view text, std::vector<std::string>* removed);

std::string ObjectsXml(const ChartModel& model);
// The lines of the text replace the chart's (an empty text: none); lines on
// panels the chart lacks are left out.
Status ApplyObjectsXml(ChartModel& model, std::string_view text);

// The user data as the <UserData> element holds it: a text that is one
// <UserData> element stays as it is, other XML goes inside one, and plain
// text is its content.
std::string UserDataElement(const std::string& userData);

}  // namespace stockchart::xml
