/*
 * Moves the controls' saved properties between an XML file and memory. Load parses into a local
 * list and makes it the held one only when the whole file passes. Saved hands out pointers into
 * the held list. Save writes the list its caller passes and leaves the held one alone, so Saved
 * keeps answering from the last Load. Both report their outcome as a printed line, not as a
 * result.
 */
#include "HostState.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "ConsoleLines.h"
#include "EventText.h"
#include "com/atlbase.h"

namespace {
constexpr const char* kRoot = "ZorHostState";

std::string QuotedText(const std::string& text) { return Quoted(CComBSTR(text.c_str())); }

// The whole text, synced to the disk, then renamed over the file: the old
// file stays whole until the new one is.
std::string WriteWhole(const std::string& path, const std::string& text) {
  // Beside the target, so that the rename stays within one directory and can replace the old file
  // in one step.
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal may interrupt the write before any byte is taken, and the same piece is then tried
    // again. A short write only moves `done` on.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  std::string problem = done < text.size() ? std::strerror(errno) : std::string();
  if (problem.empty() && ::fsync(fd) != 0) problem = std::strerror(errno);
  // The close runs whatever failed before it, so the descriptor does not leak, but its error
  // counts only when there is no earlier one to report.
  if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
  if (problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) problem = std::strerror(errno);
  if (!problem.empty()) std::remove(temporary.c_str());
  return problem;
}
}  // namespace

void HostState::Load() {
  m_controls.clear();
  const std::string file = "file=" + QuotedText(m_path);
  // Only a missing file is a normal empty start. Any other access failure goes on to the parser
  // and ends as StateUnreadable.
  if (::access(m_path.c_str(), F_OK) != 0 && errno == ENOENT) {
    PrintLine("StateLoaded " + file + " controls=0");
    return;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(m_path.c_str());
  std::string problem;
  if (!parsed)
    problem = parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error
                  ? std::string("cannot read the file")
                  : std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
  else if (!doc.child(kRoot))
    problem = std::string("no ") + kRoot + " element";
  std::vector<SavedControl> controls;
  for (pugi::xml_node c : doc.child(kRoot).children("Control")) {
    // Also stops before the first Control when the parse failed partway and left some of the tree
    // behind.
    if (!problem.empty()) break;
    SavedControl saved{c.attribute("name").value(), {}};
    if (saved.name.empty()) problem = "a Control without a name";
    for (pugi::xml_node p : c.children("Property")) {
      if (!p.attribute("name") || !p.attribute("value")) {
        problem = "a Property without a name or value in Control " + saved.name;
        break;
      }
      saved.bag.Set(p.attribute("name").value(), p.attribute("value").value());
    }
    // A Control with a problem may still land here, but the list is dropped as a whole below.
    controls.push_back(std::move(saved));
  }
  if (!problem.empty()) {
    PrintLine("StateUnreadable " + file + " reason=" + QuotedText(problem));
    return;
  }
  m_controls = std::move(controls);
  PrintLine("StateLoaded " + file + " controls=" + std::to_string(m_controls.size()));
}

// The index counts only controls of this name: with chart, table, chart saved, ("chart", 1) gives
// the third entry. The pointer goes into m_controls, so the next Load ends its life.
CAxPropertyBag* HostState::Saved(const std::string& name, size_t index) {
  for (SavedControl& c : m_controls)
    if (c.name == name && index-- == 0) return &c.bag;
  return nullptr;
}

void HostState::Save(const std::vector<SavedControl>& controls) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(kRoot);
  for (const SavedControl& c : controls) {
    pugi::xml_node node = root.append_child("Control");
    node.append_attribute("name") = c.name.c_str();
    for (const auto& [name, value] : c.bag.GetValues()) {
      pugi::xml_node p = node.append_child("Property");
      p.append_attribute("name") = name.c_str();
      p.append_attribute("value") = value.c_str();
    }
  }
  std::ostringstream text;
  doc.save(text, "  ");
  const std::string file = "file=" + QuotedText(m_path);
  if (const std::string problem = WriteWhole(m_path, text.str()); !problem.empty())
    PrintLine("StateSaveFailed " + file + " reason=" + QuotedText(problem));
  else
    PrintLine("StateSaved " + file + " controls=" + std::to_string(controls.size()));
}
