// The controls zorhost --control can show: a name on the command line, the
// control's ProgID, the property its argument sets and the window's
// caption. Header-only: the program checks the names, the session library
// makes the controls.
#pragma once
#include <string>

struct HostControlKind {
  const char* name;
  const char* progId;
  const wchar_t* property;
  const char* caption;
};

inline constexpr HostControlKind kHostControls[] = {
    {"quickquote", "Ravelin.ZorQQCtrl.1", L"Symbol", "Quick Quote"},
    {"qq", "Ravelin.ZorQQCtrl.1", L"Symbol", "Quick Quote"},
};
inline constexpr const char* kHostControlNames = "quickquote (or qq)";

// The kind of a name; null for an unknown one.
inline const HostControlKind* FindHostControl(const std::string& name) {
  for (const HostControlKind& k : kHostControls)
    if (name == k.name) return &k;
  return nullptr;
}
