// The installed journals: the day's files unless another maker is set.
#include "AccountJournal.h"

#include <atomic>

#include "CZorAccountJournal.h"

namespace {

std::atomic<IAccountJournals*> g_journals{nullptr};

}  // namespace

IAccountJournals& AccountJournals() {
  IAccountJournals* journals = g_journals.load();
  return journals ? *journals : FileAccountJournals();
}

void SetAccountJournals(IAccountJournals* journals) { g_journals = journals; }
