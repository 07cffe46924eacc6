// The journals' default: no cache, so every load asks for the whole day.
#include "AccountJournal.h"

#include <atomic>

namespace {

class NoJournal final : public IAccountJournal {
 public:
  void JournalMessage(const ZORMessage&, const std::string&) override {}
  void LoadJournal() override {}
  bool IsJournalLoading() override { return false; }
  void CloseJournal() override {}
  int32_t LastExecId() override { return 0; }
};

class NoJournals final : public IAccountJournals {
 public:
  std::unique_ptr<IAccountJournal> MakeJournal(CZorAccount&) override { return std::make_unique<NoJournal>(); }
  void DeleteStaleJournalFiles() override {}
};

NoJournals g_noJournals;
// Starts at the default and is never set to null, so AccountJournals needs no check.
std::atomic<IAccountJournals*> g_journals{&g_noJournals};

}  // namespace

IAccountJournals& AccountJournals() { return *g_journals.load(); }

// Null brings the default back. The object is not owned: it must outlive its use here, and
// references handed out earlier still point to the previous one.
void SetAccountJournals(IAccountJournals* journals) { g_journals = journals ? journals : &g_noJournals; }
