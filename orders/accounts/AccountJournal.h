// The day's activity journal of one account, behind a small seam: the
// account hands it every message that carries an execution id, asks it to
// replay the day's cache at load and to close at 23:50, and continues its
// activity request after the last execution id it holds. The day's files
// in the data folder (CZorAccountJournal) unless another maker is installed.
// Threads: every call on the order module's queue thread, except Close from
// the account's final release. The maker is installed before accounts exist.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ZORMessage.h"

class CZorAccount;

class IAccountJournal {
 public:
  virtual ~IAccountJournal() = default;
  virtual void JournalMessage(const ZORMessage& msg, const std::string& execId) = 0;
  // Replays today's cache through the order client's dispatcher.
  virtual void LoadJournal() = 0;
  virtual bool IsJournalLoading() = 0;
  virtual void CloseJournal() = 0;
  // The last execution id cached; the activity request asks for the next.
  virtual int32_t LastExecId() = 0;
};

// The journals of the module: one per account, and the clean-up of other
// days' files when the account collection starts.
class IAccountJournals {
 public:
  virtual std::unique_ptr<IAccountJournal> MakeJournal(CZorAccount& account) = 0;
  virtual void DeleteStaleJournalFiles() = 0;

 protected:
  ~IAccountJournals() = default;
};

// The installed journals (never null: the file journals unless one is set).
IAccountJournals& AccountJournals();
// Null restores the file journals.
void SetAccountJournals(IAccountJournals* journals);
