// Feeds arbitrary bytes to the account journal's reader as today's journal
// file of an account, which the account replays through the order client's
// dispatcher as it loads: the cut into lines (a cut-short last line dropped
// from the file), the parse of each, the execution-id order and the
// dispatch of what it replays into the real trading state. The file must
// keep exactly the whole lines it had. Then the order server sends the same
// lines live, as it may after a reload, and every property a host can read
// of what they left is read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "CZorAccountJournal.h"
#include "fuzz_process.h"
#include "order_session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zorfuzz::StartProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string_view journal(reinterpret_cast<const char*>(data), size);
  orderfuzz::OrderSession session(journal);
  std::string key = orderfuzz::kAccount;
  for (char& c : key)
    if (c == ':') c = ';';
  std::ifstream file(CZorAccountJournal::TodaysPath(orderfuzz::kUser, key), std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t newline = journal.rfind('\n');
  const std::string_view whole = journal.substr(0, newline == std::string_view::npos ? 0 : newline + 1);
  if (kept != whole) {
    std::fprintf(stderr, "journal check failed: the file holds %zu bytes after the load, the input's whole lines %zu\n",
                 kept.size(), whole.size());
    std::abort();
  }
  zorfuzz::ForEachLine(data, size, [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    session.FromServer(line);
  });
  session.ReadBack();
  return 0;
}
