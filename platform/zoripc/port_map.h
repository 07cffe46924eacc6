// The test kit's port remap: ZORIPC_PORT_MAP holds "port=port" pairs joined
// by ",", and a listener or connection asked for a listed port uses its
// partner instead, so that programs with fixed ports can run side by side.
// Production never sets it. Any thread.
#pragma once
#include <map>
#include <string_view>

namespace zoripc {

// The pairs of a map text; each malformed entry is logged and left out.
std::map<int, int> ParsePortMap(std::string_view text);

// The port to use for `port` under the current ZORIPC_PORT_MAP (read again
// whenever its text changes).
int MappedPort(int port);

}  // namespace zoripc
