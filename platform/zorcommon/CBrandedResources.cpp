#include "zorcommon/CBrandedResources.h"

#include <atomic>

namespace {
// The product's help and web entries: "Caption|URL" (under "&Support") or
// "Parent|Caption|URL".
const std::map<UINT, std::string>& BuiltInTable() {
  static const std::map<UINT, std::string> table = {
      {601, "Corvintal &Home Page|https://www.corvintal.example/"},
      {602, "&Support|Online &Help|https://www.corvintal.example/help/"},
      {603, "&Contact Customer Service|mailto:support@corvintal.example"},
  };
  return table;
}

std::atomic<const std::map<UINT, std::string>*> g_table{nullptr};

const std::map<UINT, std::string>& Table() {
  const auto* t = g_table.load();
  return t ? *t : BuiltInTable();
}
}  // namespace

void CBrandedResources::InitApp(void*) {}

bool CBrandedResources::LoadString(UINT id, std::string& out) {
  auto it = Table().find(id);
  if (it == Table().end()) return false;
  out = it->second;
  return true;
}

bool CBrandedResources::HasStringBlock(UINT block) {
  if (block == 0) return false;
  auto it = Table().lower_bound((block - 1) * 16);
  return it != Table().end() && it->first < block * 16;
}

std::string CBrandedResources::GetAppName() { return "Corvintal"; }

std::string CBrandedResources::GetZORXName() { return "ZORX"; }

void CBrandedResources::ReplaceBrandedZORXName(std::string& text) {
  static const std::string placeholder = "$ZORX$";
  const std::string name = GetZORXName();
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + name.size()))
    text.replace(at, placeholder.size(), name);
}

void CBrandedResources::SetStringTable(const std::map<UINT, std::string>* table) { g_table = table; }

namespace {
std::atomic<int> g_loginLanguage{0};
}  // namespace

int CBrandedResources::GetLoginLanguage() { return g_loginLanguage.load(); }

void CBrandedResources::SetLoginLanguage(int language) { g_loginLanguage = language; }
