/*
 * Parses the port pairs into a table and looks ports up in it. MappedPort reads the variable on
 * every call but parses it only when the text differs from the last one seen, so a bad entry is
 * logged once per change, not per lookup. One lock guards the table and that text.
 */
#include "port_map.h"

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string>

#include "zddll.h"

namespace zoripc {
namespace {

bool PortNumber(std::string_view text, int& port) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, port);
  // The whole text must be the number, so "80x" is refused.
  return !text.empty() && result.ec == std::errc() && result.ptr == end && port > 0 && port <= 65535;
}

}  // namespace

std::map<int, int> ParsePortMap(std::string_view text) {
  std::map<int, int> map;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t equals = entry.find('=');
    int from = 0, to = 0;
    // The first entry for a port wins: "5=6,5=7" maps 5 to 6 and logs the second.
    if (equals == std::string_view::npos || !PortNumber(entry.substr(0, equals), from) ||
        !PortNumber(entry.substr(equals + 1), to) || map.count(from) != 0) {
      const std::string shown(entry);
      zd_sev_msg(ZD_WARNING, "ZORIPC: ignoring malformed port map entry '%s' in ZORIPC_PORT_MAP", shown.c_str());
      continue;
    }
    map[from] = to;
  }
  return map;
}

int MappedPort(int port) {
  static std::mutex lock;
  static std::string seen;
  static std::map<int, int> map;
  const char* value = std::getenv("ZORIPC_PORT_MAP");
  const std::string text = value ? value : "";
  std::lock_guard<std::mutex> guard(lock);
  if (text != seen) {
    seen = text;
    map = ParsePortMap(text);
  }
  // Looked up once, not chained: "1=2,2=3" sends 1 to 2.
  const auto found = map.find(port);
  if (found == map.end()) return port;
  zd_sev_msg(ZD_INFO, "ZORIPC: port %d mapped to %d by ZORIPC_PORT_MAP", port, found->second);
  return found->second;
}

}  // namespace zoripc
