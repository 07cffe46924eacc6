#include "RowQuotes.h"

namespace {
// A plain pointer: nothing for the module to destroy at a thread's exit.
IZorQuotes*& Slot() {
  thread_local IZorQuotes* quotes = nullptr;
  return quotes;
}
}  // namespace

IZorQuotes* GetRowQuotes() { return Slot(); }
void SetRowQuotes(IZorQuotes* quotes) { Slot() = quotes; }
