// CZorAccountJournal: the day's cache of one account's activity, a file in
// the data folder named "<user>-<account key>-<YYYYMMDD>.dat" (Eastern date)
// with one native message text per line, "\r\n" ended. The account owns it
// (made at its FinalConstruct). Append and replay run on the order module's
// queue thread; Close also on the thread that empties the collection or
// releases the account. The account's lock guards the file and the ids, so
// a write never meets a close; it is never held while a replayed message is
// dispatched.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "AccountJournal.h"

class CZorAccountJournal final : public IAccountJournal {
 public:
  // Set as the last execution id after a gap: nothing more is cached today.
  static constexpr int32_t kCachingOff = static_cast<int32_t>(0xBAADF00D);

  CZorAccountJournal(CZorAccount& account, bool warnExecId);
  ~CZorAccountJournal() override;

  void JournalMessage(const ZORMessage& msg, const std::string& execId) override;
  void LoadJournal() override;
  bool IsJournalLoading() override { return m_bReplaying.load(); }
  void CloseJournal() override;
  // After a gap: the last id cached, so the next request asks again for
  // what the cache lacks (the server answers only positive ids; repeated
  // activity is applied once).
  int32_t LastExecId() override;

  // Today's file of the account for the user; empty when either would name
  // another folder.
  static std::string TodaysPath(const std::string& user, const std::string& key);

 private:
  // Opens (creating) the file for reading and appending, refused to any
  // other opener; the open flag. The caller holds the account's lock.
  bool OpenJournal(const std::string& path);
  void CloseFile();
  // Reads the whole file and cuts a last line without its end (a write cut
  // short) off it; false on a read error. Under the account's lock.
  bool ReadAll(const std::string& path, std::string& content);
  void Replay(const std::string& content);
  // A message box when "WarnExecId" asks for one, else the log.
  void Warn(const std::string& text);

  CZorAccount& m_account;
  const bool m_bWarnExecId;
  // The account's lock.
  int m_fd = -1;
  std::string m_line;  // the line being written, reused
  int32_t m_lLastExecId = 0;
  int32_t m_lLastCached = 0;  // the last id written or replayed
  std::atomic<bool> m_bReplaying{false};
};

// The file journals: one per account, and the clean-up of other days' files.
class CZorAccountJournals final : public IAccountJournals {
 public:
  std::unique_ptr<IAccountJournal> MakeJournal(CZorAccount& account) override;
  // Deletes every journal file of the data folder not of today's Eastern date.
  void DeleteStaleJournalFiles() override;
  // Today's Eastern date as eight digits and ".dat".
  static std::string TodaysSuffix();
};

// The module's one instance.
CZorAccountJournals& FileAccountJournals();
