/*
 * Answers the chart's fixed English texts from data built into the code. One ToStr looks a numeric
 * id up in a map, the other turns a history error code into a message through a switch. The two
 * share no data, and they differ on unknown input: the first answers an empty string, the second a
 * general message.
 */
#include "CChartResourceMgr.h"

#include <map>

namespace {

// The map is a function-local static, built on the first call and kept from then on. A caller that
// runs during static initialization therefore still finds it filled, and the reference returned
// stays good between calls.
const std::map<int, std::string>& Table() {
  // Ids must be unique: a map keeps one row per key, so a repeated id would lose one of its texts
  // without an error. Texts may repeat, as "Minute" does under 17422 and 17449, and changing one
  // leaves the other. Gaps between ids are harmless, since rows are found by key and not by
  // position.
  static const std::map<int, std::string> rows = {
      {0, "Candle Stick"},
      // Series and object types of the charting control.
      {497, "Indicator"}, {500, "Stock Bar Chart"}, {501, "Candle Chart"}, {502, "Line Chart"},
      {503, "Volume Chart"},
      // Templates and files.
      {17408, "Zor Chart"}, {17409, "ZorChart.default"}, {17410, ".default"}, {17411, "Chart"},
      {17412, ".chart"}, {17413, "ZOR Chart files (*.chart)|*.chart||"}, {17414, "Default"},
      {17415, "Default"},
      // Popup menu names.
      {17418, "Styles"}, {17419, "Indicators"}, {17422, "Minute"}, {17423, "Hour"}, {17424, "Day"},
      {17425, "Week"}, {17426, "Month"}, {17427, "Template"},
      {17428, "Y Scale Decimals"},
      // Context commands.
      {17431, "Styles"}, {17433, "Remove Object"}, {17434, "Remove this and similar objects"},
      {17435, "Object Properties..."}, {17436, "Same Height"}, {17437, "Maximize"}, {17438, "Minimize"},
      {17439, "Template"}, {17440, "Properties..."},
      // Template commands.
      {17442, "Load..."}, {17443, "Save"}, {17444, "Save As..."}, {17445, "Save As Default"},
      {17446, "Load Default"}, {17447, "Remove..."},
      // Intervals and periods.
      {17449, "Minute"}, {17450, "1 Min"}, {17451, "5 Min"}, {17452, "10 Min"}, {17453, "15 Min"},
      {17454, "30 Min"}, {17455, "60 Min"}, {17476, "Hour"}, {17477, "1 Hour"}, {17478, "4 Hours"},
      {17499, "Day"}, {17500, "1 Day"}, {17501, "2 Days"}, {17502, "4 Days"}, {17503, "7 Days"},
      {17504, "15 Days"}, {17505, "30 Days"}, {17526, "Week"}, {17527, "1 Week"}, {17548, "Month"},
      {17549, "1 Month"}, {17550, "2 Months"}, {17551, "4 Months"}, {17552, "6 Months"},
      {17553, "12 Months"}, {17554, "24 Months"}, {17575, "Tick"}, {17576, "Tick Bid"},
      {17577, "Tick Ask"}, {17578, "Tick Trade"},
      // Properties and drawing.
      {17600, "Show Crosshair"}, {17602, "Show InfoBox"}, {17610, "Draw Trend Line"},
      {17611, "Disable Draw Line"}, {17612, "Draw Horiz Line"},
      // Chart actions and bar styles.
      {17628, "Remove All Series"}, {17629, "Refresh Data"}, {17630, "Candle Stick"},
      {17631, "Standard Bar"},
      // Option-tree labels of the appearance dialogs.
      {17633, "Panel"}, {17634, "Border"}, {17635, "Title"}, {17636, "X Scale"}, {17637, "Record Number"},
      {17638, "Realtime X Label"}, {17639, "Right Margin"}, {17640, "Y Scale"}, {17641, "Scale Type"},
      {17642, "Linear"}, {17643, "Semi Log"}, {17644, "Num of Decimals"}, {17645, "Location"},
      {17646, "Left"}, {17647, "Right"}, {17648, "Color"}, {17649, "Use Series Up/Down Color"},
      {17650, "Style"}, {17651, "Chart"}, {17652, "3D"}, {17653, "Grid Lines"}, {17654, "Vertical"},
      {17655, "Horizontal"}, {17656, "Horiz Separator"}, {17657, "Darvas Boxes"},
      {17658, "Initial Rec Count"}, {17659, "Num of Recs"}, {17660, "50"}, {17661, "100"}, {17662, "200"},
      {17663, "2000"}, {17664, "Expand All"}, {17665, "Collapse All"}, {17666, "Series"},
      {17667, "Line Color"}, {17668, "Up Color"}, {17669, "Down Color"}, {17670, "Bar Width"},
      {17671, "Line"}, {17672, "Line Color"}, {17673, "Line Width"},
      {17675, "Data receiver is gone"},
  };
  return rows;
}

}  // namespace

std::string CChartResourceMgr::ToStr(int id) {
  const auto& rows = Table();
  const auto found = rows.find(id);
  // 17450 gives "1 Min"; 17416 has no row and gives an empty string. As the rows all carry text,
  // an empty answer means the id is unknown.
  return found == rows.end() ? std::string() : found->second;
}

// Counts the rows of the id table only, not the error messages below.
size_t CChartResourceMgr::GetCount() { return Table().size(); }

// The second argument is unnamed and has no effect on the text.
std::string CChartResourceMgr::ToStr(enumHistErrorType error, int) {
  // Cast to int so that the cases can be plain numbers. Codes 8 to 10 have no case, so 9, like 0
  // or 18, gives "General error".
  switch (static_cast<int>(error)) {
    case 1: return "Cannot connect to server";
    case 2: return "Request for data timed out";
    case 3: return "Error sending data request";
    case 4: return "Error receiving data from the server";
    case 5: return "Error allocating memory in the client";
    case 6: return "Error decompressing data In the client";
    case 7: return "Error parsing data In the client";
    case 11: return "Server is currently under maintainance";
    case 12: return "Invalid server request";
    case 13: return "Error loading data in the server";
    case 14: return "Error allocating memory in the server";
    case 15: return "Server has no request for data";
    case 16: return "Error compressing data in the server";
    case 17: return "Error formatting data in the server";
    default: return "General error";
  }
}
