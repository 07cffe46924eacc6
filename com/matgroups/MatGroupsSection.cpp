/*
 * Turns the groups into numbered flat elements and back. Writing and reading must count alike:
 * group names from 1, account counts from 0, accounts in one run over all groups. Two groups with
 * 2 and 1 accounts become Group1, AccountsCount0, Account0, Account1, then Group2, AccountsCount1,
 * Account2. SerializeMatGroups picks the direction from the archive.
 */
#include "MatGroupsSection.h"

#include <string>
#include <vector>

#include "CZorMATGroups.h"
#include "zorcommon/CXMLArchive.h"
#include "zorcommon/NumberText.h"

namespace {

std::string Numbered(const char* name, int64_t n) { return name + ZorLongText(n); }

void WriteGroups(CXMLArchive& section, CZorMATGroups& groups) {
  // Filtered before anything is written, so that GroupsCount and the numbering cover just the
  // groups that follow.
  std::vector<TZorPtr<CZorMATGroup>> written;
  for (const TZorPtr<CZorMATGroup>& g : groups.Groups()) {
    const std::wstring name = g->Name();
    if (name != CZorMATGroups::GetAllAccountsName() && !CZorMATGroups::IsImportedGroupName(name)) written.push_back(g);
  }
  // Without GroupsCount the reader's count stays 0 and it adds no group.
  if (written.empty()) return;
  section.Write("GroupsCount", static_cast<int32_t>(written.size()));
  const size_t limit = static_cast<size_t>(groups.GetMaxNumGroupAccounts());
  int32_t k = 1;
  int64_t n = 0;
  for (const TZorPtr<CZorMATGroup>& g : written) {
    std::vector<TZorPtr<CZorMATAccount>> accounts = g->Accounts();
    // Cut before the count is written: AccountsCount must equal the number of Account entries that
    // follow, or the reader would look for the next group's accounts in the wrong place.
    if (accounts.size() > limit) accounts.resize(limit);
    section.Write(Numbered("Group", k).c_str(), std::string_view(ZorUtf8FromWide(g->Name())));
    section.Write(Numbered("AccountsCount", k - 1).c_str(), static_cast<int32_t>(accounts.size()));
    for (const TZorPtr<CZorMATAccount>& a : accounts) {
      section.Write(Numbered("Account", n).c_str(), std::string_view(ZorUtf8FromWide(a->Name())));
      section.Write(Numbered("Percent", n).c_str(), std::string_view(ZorFixedText(a->Percent(), 2)));
      ++n;
    }
    ++k;
  }
}

// Each group's count is read under the number the writer gave it (k - 1),
// and every group's stored accounts move the account number on, whether the
// group is added or not. The groups end at the first number with neither a
// name nor a count, a group's accounts at the first number without an
// entry, however large the counts a document claims.
void ReadGroups(const CXMLArchive& section, const char* importUser, CZorMATGroups& groups, MatGroupEvents& events) {
  int32_t count = 0;
  int64_t n = 0;
  section.Read("GroupsCount", count);
  const int32_t limit = groups.GetMaxNumGroupAccounts();
  for (int32_t k = 1; k <= count; ++k) {
    std::string name;
    int32_t accounts = 0;
    const bool named = static_cast<bool>(section.Read(Numbered("Group", k).c_str(), name));
    const bool counted = static_cast<bool>(section.Read(Numbered("AccountsCount", k - 1).c_str(), accounts));
    if (!named && !counted) break;
    // A negative count would move n back onto the accounts of an earlier group.
    if (accounts < 0) accounts = 0;
    const int64_t first = n;
    n += accounts;
    // With importUser "bob", "Tech" becomes "*bob:Tech", the form IsImportedGroupName recognises,
    // so WriteGroups later leaves the imported group out.
    if (importUser && !name.empty()) name = "*" + std::string(importUser) + ":" + name;
    const std::wstring wide = ZorWideFromUtf8(name);
    if (name.empty() || wide == CZorMATGroups::GetAllAccountsName() || accounts > limit) continue;
    TZorPtr<CZorMATGroup> group = groups.Add(wide, events);
    if (!group) continue;
    for (int64_t at = first; at < n; ++at) {
      std::string account;
      if (!section.Read(Numbered("Account", at).c_str(), account)) break;
      if (account.empty()) continue;
      double percent = 0;
      section.Read(Numbered("Percent", at).c_str(), percent);
      // Written as a negation so that NaN fails it too: 0.25 is kept, while 0, 25 or a missing
      // entry becomes 1.0.
      if (!(percent > 0 && percent <= 1.0)) percent = 1.0;
      group->AddAccount(ZorWideFromUtf8(account), percent, events);
    }
  }
}

}  // namespace

void SerializeMatGroups(CXMLArchive& ar, const char* element, const char* importUser, CZorMATGroups* groups,
                        MatGroupEvents& events) {
  CXMLArchive section;
  if (ar.IsStoring()) {
    section.WriteTo(ar.Write(element, std::string_view()));
    if (groups) WriteGroups(section, *groups);
    return;
  }
  CExtensibleMarkupLanguageElement found = ar.GetElement().FindChild(element);
  if (!found || !groups) return;
  section.ReadFrom(found);
  ReadGroups(section, importUser, *groups, events);
}
