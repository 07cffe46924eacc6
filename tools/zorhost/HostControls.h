// The controls zorhost --control can show: a name on the command line, the
// control's ProgID, the property its argument sets, the window's caption
// and its client height until the control suggests one. Header-only: the program checks the names, the session library
// makes the controls.
#pragma once
#include <string>

struct HostControlKind {
  const char* name;
  const char* progId;
  const wchar_t* property;
  const char* caption;
  int height;
};

inline constexpr HostControlKind kHostControls[] = {
    {"quickquote", "Ravelin.ZorQQCtrl.1", L"Symbol", "Quick Quote", 140},
    {"qq", "Ravelin.ZorQQCtrl.1", L"Symbol", "Quick Quote", 140},
    {"balances", "Ravelin.ZorBalancesCtrl.1", L"AccountSemiDelimited", "Balances", 360},
    {"fx", "Ravelin.ZorFXCtrl.1", L"FXBoard", "FX Board", 360},
    {"chart", "Ravelin.ZorChartCtrl.1", L"Symbol", "Chart", 420},
};
inline constexpr const char* kHostControlNames = "quickquote (or qq), balances, fx, chart";

// The kind of a name; null for an unknown one.
inline const HostControlKind* FindHostControl(const std::string& name) {
  for (const HostControlKind& k : kHostControls)
    if (name == k.name) return &k;
  return nullptr;
}
