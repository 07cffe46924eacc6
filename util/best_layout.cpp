// zor_getBestLayout: the largest layout file of a folder that fits the screen.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "find_file.h"
#include "text_out.h"
#include "win/screen.h"
#include "zddll.h"

namespace {

struct Candidate {
  std::string name;  // lower-cased
  int width;
  int height;
};

std::string Lower(std::string_view s) {
  std::string r(s);
  // Only ASCII letters change; other bytes stay as they are, whatever the locale.
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The folder and a name with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty()) {
    if (path.back() != '/') path += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  }
  path += name;
  return path;
}

// The leading decimal number as atoi reads it (blanks and a sign allowed,
// 0 when there is none); out-of-range values are clamped.
int LeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > INT_MAX) {
      // Stopping one above INT_MAX keeps v from overflowing on long digit strings, and it is also
      // exactly what a negative number needs: -(INT_MAX + 1) is INT_MIN.
      v = static_cast<long long>(INT_MAX) + 1;
      break;
    }
  }
  if (negative) v = -v;
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

}  // namespace

// Returns the length of the path written to out, which must have room for MAX_PATH bytes. Returns
// 0 when there is no result, and out is then left untouched.
int zor_getBestLayout(const char* folder, const char* base, char* out) {
  if (folder == nullptr || base == nullptr || out == nullptr) return 0;
  const std::string pattern = JoinPath(folder, base) + "*.crv";
  zd_sev_msg(ZD_DEBUG, "zor_getBestLayout(%s,%s)->%s", folder, base, pattern.c_str());
  if (pattern.size() >= MAX_PATH) return 0;

  const std::string lowerBase = Lower(base);
  std::vector<Candidate> candidates;
  zddll::CFindFile finder;
  for (int more = finder.FindFile(pattern.c_str()); more; more = finder.FindNextFileA()) {
    const std::string name = Lower(finder.Data().cFileName);
    zd_sev_msg(ZD_DEBUG, "found layout: %s", name.c_str());
    // The base may stand anywhere in the name; the size is read from what follows its first
    // occurrence.
    const size_t pos = name.find(lowerBase);
    if (pos == std::string::npos) continue;
    zd_sev_msg(ZD_DEBUG, "found base, pos=%d", static_cast<int>(pos));
    const std::string_view rest = std::string_view(name).substr(pos + lowerBase.size());
    // For base "main" and the file "main1024x768.crv" the rest is "1024x768.crv": the width is
    // 1024, the x is at 4, and the height is read from "768.crv" as 768.
    const int width = LeadingNumber(rest);
    size_t x = rest.find('x');
    if (x == std::string_view::npos) x = rest.find('X');
    if (x == std::string_view::npos) continue;
    zd_sev_msg(ZD_DEBUG, "found X, pos=%d", static_cast<int>(x));
    const int height = LeadingNumber(rest.substr(x + 1));
    // LeadingNumber gives 0 where no digits stand, so this also drops names without a proper size.
    if (width > 0 && height > 0) {
      zd_sev_msg(ZD_DEBUG, "pushed file %s, width=%d, height=%d", name.c_str(), width, height);
      candidates.push_back({name, width, height});
    }
  }
  if (candidates.empty()) return 0;

  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  zd_sev_msg(ZD_DEBUG, "screen=%dx%d", screenWidth, screenHeight);
  // Points into candidates, which must not change from here on.
  const Candidate* best = nullptr;
  int bestWidth = 0;
  int bestHeight = 0;
  for (const Candidate& c : candidates) {
    // A later file replaces the best one only if it is at least as large in both directions. On a
    // 1280x1024 screen, 1024x768 followed by 1280x720 stays 1024x768; of two equal sizes the later
    // wins.
    if (c.width <= screenWidth && c.height <= screenHeight && c.width >= bestWidth && c.height >= bestHeight) {
      best = &c;
      bestWidth = c.width;
      bestHeight = c.height;
    }
  }
  if (best == nullptr) return 0;
  // The file name in the result is lower-cased, while the folder keeps the caller's spelling.
  const std::string path = JoinPath(folder, best->name);
  if (path.size() >= MAX_PATH) {  // out holds MAX_PATH bytes with the zero
    zd_sev_msg(ZD_WARNING, "zor_getBestLayout: path longer than %d characters: %s", MAX_PATH - 1, path.c_str());
    return 0;
  }
  zddll::CopyTerminated(path, out, MAX_PATH);
  zd_sev_msg(ZD_DEBUG, "returning layout: %s", path.c_str());
  return static_cast<int>(path.size());
}
