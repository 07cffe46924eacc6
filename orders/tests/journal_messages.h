// The journal tests' activity: one message per execution id of an account
// ('F' with the server's ':' key, the id and symbol "S<id>"), and the line
// a journal file holds for it.
#pragma once
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "ZORMessage.h"

namespace journaltest {

inline constexpr const char* kUser = "alice";

// The key as the server writes it (';' cannot stand in a native value).
inline std::string WireKey(std::string key) {
  for (char& c : key)
    if (c == ';') c = ':';
  return key;
}

inline ZORMessage Activity(const std::string& key, int32_t id) {
  ZORMessage msg;
  msg.SetMessageType('F');
  msg.SetMessageField(1012, WireKey(key).c_str());
  msg.SetMessageField(1050, id);
  msg.SetMessageField(1003, ("S" + std::to_string(id)).c_str());
  return msg;
}

// Execution `id` of the key's account: order N<id>, a buy of `quantity` IBM
// at 10.50 on ARCA by trader T1, filled whole; its time is the same for
// every id, so executions of one quantity make the same trades row.
inline ZORMessage Execution(const std::string& key, int32_t id, int32_t quantity) {
  ZORMessage msg;
  msg.SetMessageType('E');
  msg.SetMessageField(1012, WireKey(key).c_str());
  msg.SetMessageField(1050, id);
  msg.SetMessageField(1010, ("N" + std::to_string(id)).c_str());
  msg.SetMessageField(1003, "IBM");
  msg.SetMessageField(1001, 10000);
  msg.SetMessageField(1002, quantity);
  msg.SetMessageField(1004, 10.5);
  msg.SetMessageField(1013, "ARCA");
  msg.SetMessageField(1047, "20260615-14:30:00");
  msg.SetMessageField(1024, "T1");
  msg.SetMessageField(1014, quantity);
  msg.SetMessageField(1043, 0);
  return msg;
}

// The message's line in a journal file.
inline std::string LineOf(const ZORMessage& msg) {
  std::string text;
  msg.GetMessage(text);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text + "\r\n";
}

// The lines of the ids first..last.
inline std::string LinesOf(const std::string& key, int32_t first, int32_t last) {
  std::string text;
  for (int32_t id = first; id <= last; ++id) text += LineOf(Activity(key, id));
  return text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The execution ids of a journal file's lines, in order (-1 for a line
// without one).
inline std::vector<int32_t> JournaledIds(const std::string& path) {
  std::vector<int32_t> ids;
  const std::string content = ReadFile(path);
  for (size_t at = 0, end; (end = content.find("\r\n", at)) != std::string::npos; at = end + 2) {
    ZORMessage msg(content.c_str() + at, static_cast<int32_t>(end - at));
    int32_t id = 0;
    ids.push_back(msg.GetMessageField(1050, id) ? id : -1);
  }
  return ids;
}

}  // namespace journaltest
