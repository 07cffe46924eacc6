// The account fixture with a user name and the day's journal files: live
// activity of an account, the lines of its file, and what its activity
// requests ask for.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <zortest/fixed_wall.h>
#include <zortest/log_capture.h>

#include "CZorAccountJournal.h"
#include "accounts_fixture.h"
#include "journal_messages.h"

namespace journaltest {

// The lines of the ids given, as the file holds them.
inline std::string LinesOf(const std::string& key, std::initializer_list<int32_t> ids) {
  std::string text;
  for (int32_t id : ids) text += LineOf(Activity(key, id));
  return text;
}

// The wall clock stands at noon Eastern (a fixture may set another instant
// before the client starts): the day's file is named at the load and looked
// for afterwards, which across midnight would be two days.
class JournalFixture : public accountstest::AccountsFixture {
 protected:
  void SetUp() override {
    m_wall.emplace(zortest::UtcMs(2026, 6, 15, 16, 0));
    AccountsFixture::SetUp();
    CComBSTR user(kUser);
    ASSERT_EQ(client->put_UserName(user), S_OK);
  }
  std::string PathOf(const std::string& key) { return CZorAccountJournal::TodaysPath(kUser, key); }
  void Live(const std::string& key, int32_t id) { Process(Activity(key, id)); }
  // The execution ids the activity requests of the account asked for so far.
  std::vector<int32_t> RequestsFrom(const std::string& key) {
    std::vector<int32_t> from;
    const std::string head = "CZorAccount::RequestNewActivity(" + key + "): ";
    for (const std::string& text : Log())
      if (text.rfind(head, 0) == 0) from.push_back(std::stoi(text.substr(head.size())));
    return from;
  }
  // Every logged text so far containing `part`.
  std::vector<std::string> Logged(const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& text : Log())
      if (text.find(part) != std::string::npos) found.push_back(text);
    return found;
  }
  const std::vector<std::string>& Log() {
    for (LoggedLine& line : TakeLoggedLines()) m_log.push_back(std::move(line.text));
    return m_log;
  }
  void ClearLog() {
    Log();
    m_log.clear();
  }
  // Empties the collection (as a disconnect does) and lists the account again.
  void Rebuild(const std::string& key) {
    client->Trading().accounts->EmptyMap();
    AddAccount(key);
  }

  void TearDown() override {
    AccountsFixture::TearDown();
    m_wall.reset();
  }

  std::vector<std::string> m_log;
  std::optional<zortest::InstalledWall> m_wall;
};

}  // namespace journaltest
